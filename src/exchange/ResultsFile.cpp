/*
 * Turns the results variables of a ModBrinvale into the lines of LIN.txt and sets them again from
 * such lines. Writing runs from WriteResultsFile through ResultsFileBytes, which cleans the texts
 * in m itself, to the stored lines and their encoding. Reading runs from ReadResultsFile through
 * decoding and line splitting to ApplyResultsLines, which finds the sections by their "[" lines.
 * Names and stored lines are counted from 1 on both ways, entry 0 being a placeholder. The result
 * tags inside a stored line are not taken apart here; ReadPoints serves the code that does so.
 */
#include "exchange/ResultsFile.h"

#include "model/TextCodec.h"
#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <optional>

namespace brinvale {

namespace {
// The results of a large event run to a few megabytes; far more is not a results file.
constexpr qint64 MaxResultsFileBytes = qint64(128) << 20;
}  // namespace

QString ResultsFilePath(const QString& libraryFolder) {
    return LibraryFilePath(libraryFolder, ResultsFileName);
}

QChar RegionalDecimalPoint() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.front();
}

QString PointsText(float value, QChar point) {
    // A value no file can hold as a number is written as 0 rather than as "nan" or "inf".
    if (!std::isfinite(value) || value == 0.0f) return "0";
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same float, and
    // it pays no heed to the locale: 0.1f gives "0.1", with "." until the next step puts in the
    // regional separator.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    QString text = QString::fromLatin1(buf, r.ptr - buf);
    text.replace('.', point);
    return text;
}

float ReadPoints(const QString& text, QChar point) {
    QString t = text.trimmed();
    t.replace(point, '.');
    // A comma counts as a decimal point under every regional setting, never as a thousands mark:
    // "7,5" gives 7.5, while "1,234.5" ends up with two points and gives 0.
    t.replace(',', '.');
    if (t.count('.') > 1) return 0;
    bool ok = false;
    const float v = t.toFloat(&ok);
    // toFloat also accepts words such as "nan" and "inf", so a successful conversion alone is not
    // enough.
    return ok && std::isfinite(v) ? v : 0.0f;
}

QString ResultsFileText(const QString& text) {
    QString t = text;
    // Each character is replaced one for one, so a CR LF pair inside a text leaves two blanks.
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = ' ';
    return t.trimmed();
}

QString ResultsFieldText(const QString& text) {
    QString t = text;
    // The bar goes first, so that the trimming afterwards also removes the blank it leaves at an
    // end: "4S|" becomes "4S".
    t.replace('|', ' ');
    return ResultsFileText(t);
}

// The first tag is written without a bar before it, so linText has to end in its own closing bar.
// With 10 tricks, score 420 and 7.5 points the tags begin "kopt|10|kops|420||kopns|7.5||kopew|";
// an empty record gives "kopt||kops|||kopns|0||kopew|".
QString StoredLinLine(const QString& linText, const TravellerRecord& r, QChar point) {
    return linText + "kopt|" + r.Tricks + "|kops|" + r.Score + "|" + "|kopns|" +
           PointsText(r.NSPoints, point) + "|" + "|kopew|" + PointsText(r.EWPoints, point) + "|" +
           "|kopc|" + r.Contract + "|" + "|kopd|" + r.DeclarerName + "|" + "|kopl|" + r.Lead +
           "|" + "|kopi|" + PointsText(r.IMPs, point) + "|";
}

// Expects bare LIN text in m.LinLines, since each entry is replaced by its stored line with the
// tags appended.
QByteArray ResultsFileBytes(ModBrinvale& m, QChar point) {
    QStringList out;
    // The item as it will read back, and its line.
    auto item = [&out](QString& text) {
        text = ResultsFileText(text);
        // The extra blank goes into the file alone. The text in m stays without it, which is what
        // the trimming reader will give.
        out << (text.startsWith('[') ? ' ' + text : text);
    };
    out << "[BoardScoringMethod]";
    item(m.BoardScoringMethod);
    out << "[BoardScoringAbb]";
    item(m.BoardScoringAbb);
    // Nothing is written for a pairs event: the reader resets IsTeams to false and a missing
    // section leaves it so.
    if (m.IsTeams) {
        out << "[Teams]" << "True" << "[TeamScoringMethod]";
        item(m.TeamScoringMethod);
        out << "[TeamScoringAbb]";
        item(m.TeamScoringAbb);
    }
    out << "[Names]";
    for (int k = 1; k <= m.nLinNames && k < m.LinNames.size(); ++k) item(m.LinNames[k]);
    out << "[LIN]";
    // The size includes the placeholder, so a list of 3 entries holds 2 lines; an empty list gives
    // -1 and the loop does not run.
    const int lines = std::min<int>(m.nLinLines, int(m.LinLines.size()) - 1);
    for (int k = 1; k <= lines; ++k) {
        TravellerRecord r;
        if (k < m.Travellers.size()) {
            TravellerRecord& t = m.Travellers[k];
            for (QString* field : {&t.Tricks, &t.Score, &t.Contract, &t.DeclarerName, &t.Lead})
                *field = ResultsFieldText(*field);
            r = t;
        }
        // The LIN text is cleaned before the tags are joined to it, so blanks at its end cannot
        // get between its last bar and "kopt".
        m.LinLines[k] = StoredLinLine(ResultsFileText(m.LinLines[k]), r, point);
        item(m.LinLines[k]);
    }
    return EncodeForeignText(out.join("\r\n") + "\r\n");
}

bool WriteResultsFile(ModBrinvale& m, int* error) {
    if (error) *error = 0;
    // This cleans m before the file is looked at, so m is changed even when the function then
    // returns false.
    const QByteArray bytes = ResultsFileBytes(m);
    const QString path = ResultsFilePath(m.LibraryFolder);
    // A results file the user made read-only is kept (this holds for root as well).
    if (QFileInfo::exists(path) && IsReadOnlyFile(path)) {
        if (error) *error = 75;
        return false;
    }
    int why = 0;
    if (WriteWholeFile(path, bytes, &why) != FileWrite::Written) {
        if (error) *error = IsDiskFullError(why) ? Err::DiskFull : 75;
        return false;
    }
    return true;
}

bool DeleteResultsFile(const QString& libraryFolder) {
    const QString path = ResultsFilePath(libraryFolder);
    if (!QFileInfo::exists(path)) return true;
    return QFile::remove(path);
}

namespace {

// "True"/"False" in any case, or a number (true unless 0); nullopt for anything else.
std::optional<bool> ReadBoolean(const QString& value) {
    const QString t = value.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Any finite number but 0 is true, so "-1" reads as true; "nan" and "inf" convert but count as
    // unreadable.
    if (ok && std::isfinite(d)) return d != 0.0;
    return std::nullopt;
}

QStringList Trimmed(QStringList lines) {
    for (QString& line : lines) line = line.trimmed();
    return lines;
}

}  // namespace

ResultsProblems ApplyResultsLines(const QStringList& lines, ModBrinvale& m) {
    ResultsProblems problems;
    QList<int> headers;
    // The line is tested untrimmed, which is why one blank before "[" is enough to keep a written
    // value from becoming a header.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith('[')) headers << i;

    m.nLinNames = 0;
    m.nLinLines = 0;
    m.LinNames = QStringList{QString()};
    m.LinLines = QStringList{QString()};
    m.IsMatchPoints = false;
    m.IsTeams = false;
    m.BoardScoringMethod.clear();

    for (int h = 0; h < headers.size(); ++h) {
        const int at = headers[h];
        const int end = h + 1 < headers.size() ? headers[h + 1] : int(lines.size());
        const bool hasValue = at + 1 < lines.size();
        // The value line may itself be a header: when "[Names]" directly follows
        // "[BoardScoringAbb]", it is taken as the value and is still handled as a section in its
        // own turn.
        const QString value = hasValue ? lines[at + 1].trimmed() : QString();
        const QString key = lines[at].trimmed().toLower();
        if (key == "[boardscoringmethod]") {
            if (!hasValue) continue;
            m.BoardScoringMethod = value;
            if (value == "MATCH_POINTS") m.IsMatchPoints = true;
        } else if (key == "[boardscoringabb]") {
            if (hasValue) m.BoardScoringAbb = value;
        } else if (key == "[boardscoring]") {
            // This section carries the method alone, so the abbreviation is derived from it: "MP"
            // for match points and "IMP" for everything else.
            if (!hasValue) continue;
            m.BoardScoringMethod = value;
            m.IsMatchPoints = value == "MATCH_POINTS";
            m.BoardScoringAbb = m.IsMatchPoints ? "MP" : "IMP";
        } else if (key == "[teams]") {
            if (!hasValue) continue;
            if (const auto b = ReadBoolean(value)) {
                m.IsTeams = *b;
            } else {
                problems.badTeamsValue = true;
                problems.teamsValue = value;
            }
        } else if (key == "[teamscoringmethod]") {
            if (hasValue) m.TeamScoringMethod = value;
        } else if (key == "[teamscoringabb]") {
            if (hasValue) m.TeamScoringAbb = value;
        } else if (key == "[names]") {
            // The list is replaced, not extended, so a repeated section wins over an earlier one.
            // Empty lines inside the section count as entries.
            m.LinNames = QStringList{QString()} + Trimmed(lines.mid(at + 1, end - at - 1));
            m.nLinNames = int(m.LinNames.size()) - 1;
        } else if (key == "[lin]") {
            m.LinLines = QStringList{QString()} + Trimmed(lines.mid(at + 1, end - at - 1));
            m.nLinLines = int(m.LinLines.size()) - 1;
        }
    }
    return problems;
}

ResultsRead ReadResultsFile(ModBrinvale& m, ResultsProblems* problems) {
    const QString path = ResultsFilePath(m.LibraryFolder);
    QFileInfo info(path);
    if (!info.exists() || info.isDir()) return ResultsRead::Missing;
    QByteArray bytes;
    if (ReadWholeFile(path, MaxResultsFileBytes, bytes) != FileRead::Read)
        return ResultsRead::Failed;
    const QStringList lines = SplitAnyLineEnds(DecodeForeignText(bytes));
    // Returning before ApplyResultsLines matters, as that call resets variables even when it finds
    // no header.
    if (lines.isEmpty()) return ResultsRead::Empty;
    const ResultsProblems p = ApplyResultsLines(lines, m);
    if (problems) *problems = p;
    return ResultsRead::Loaded;
}

}  // namespace brinvale
