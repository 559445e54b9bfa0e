#include "shell/UpdateCheck.h"

#include "model/TextCodec.h"
#include "shell/Errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <cmath>
#include <optional>

namespace brinvale {

namespace {

constexpr const char* kModule = "modStartUp";
constexpr qint64 kChunk = 20480;
// In bytes. A Content-Length below this, or one that does not read and so counts as 0, fails the
// download before anything is written, so a short error page is not taken for the installer.
constexpr double kSmallestInstaller = 5000;
// A version file is a few lines; anything far larger is no version file.
constexpr qint64 kVersionFileLimit = 1024 * 1024;

// A server that honours the range answers 206 instead of 200, which the 200 to 299 test in
// DownloadFile accepts.
const HttpHeaders kWholeBody{{"Range", "bytes=0-"}};

// One turn of the event loop: the start window paints, Stop and the check box respond.
void Turn() { QCoreApplication::processEvents(); }

bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }
// Kept apart from blanks because a line end closes an unquoted field, while a blank inside one
// belongs to it.
bool IsLineEnd(QChar c) { return c == '\r' || c == '\n'; }

// The anchors make the whole field count: the prefix in capitals, then exactly 64 hex digits.
// ParseVersionFile adds a field that does not match to the notes.
const QRegularExpression& ChecksumField() {
    static const QRegularExpression re("^SHA256:([0-9A-Fa-f]{64})$");
    return re;
}

}  // namespace

// Splits at commas and line ends in one pass, so the fields of all lines form a single list.
// Quotes protect commas, blanks and line ends: 7,1,"a, b" gives three fields, the last being a, b.
QStringList VersionFileFields(const QString& text) {
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (IsBlank(text[i]) || IsLineEnd(text[i]))) ++i;  // blanks and empty lines
        if (i >= n) break;
        QString field;
        if (text[i] == '"') {
            const qsizetype close = text.indexOf('"', i + 1);
            // The length leaves out both quotes: with "ab" at i = 0, close is 3 and mid(1, 2) is
            // taken. Without a closing quote the field runs to the end of the text.
            field = text.mid(i + 1, (close < 0 ? n : close) - i - 1);
            i = close < 0 ? n : close + 1;
            // Whatever stands between the closing quote and the separator is dropped.
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
            field = text.mid(start, i - start);
            while (!field.isEmpty() && IsBlank(field.back())) field.chop(1);
        }
        fields << field;
        if (i < n && text[i] == ',') {
            ++i;
            // A comma that ends its line leaves an empty last field on that line.
            qsizetype j = i;
            while (j < n && IsBlank(text[j])) ++j;
            // The skip at the top of the loop would run over the line end and lose this field. An
            // empty field between two commas needs no such step, since the unquoted branch adds
            // it.
            if (j >= n || IsLineEnd(text[j])) fields << QString();
        }
    }
    return fields;
}

// The first three fields are the version numbers; notes and checksum may follow in any order, and
// the last checksum found counts. Bad numbers raise an error, so Run calls this inside
// errors.guarded.
OfferedVersion ParseVersionFile(const QString& text) {
    const QStringList fields = VersionFileFields(text);
    OfferedVersion v;
    // Whole numbers in the C locale's notation, whatever the user's regional settings.
    const auto number = [&](int index) {
        bool ok = false;
        // A missing field reads as empty text, which does not convert, so a file with fewer than
        // three fields raises TypeMismatch.
        const double n = QLocale::c().toDouble(fields.value(index).trimmed(), &ok);
        if (!ok || !std::isfinite(n)) RaiseError(Err::TypeMismatch);
        const double r = std::nearbyint(n);
        // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and
        // overflows.
        if (r < -32768.0 || r > 32767.0) RaiseError(Err::Overflow);
        return int(r);
    };
    v.major = number(0);
    v.minor = number(1);
    v.revision = number(2);
    for (qsizetype i = 3; i < fields.size(); ++i) {
        const auto match = ChecksumField().match(fields[i]);
        // Lower case, because DownloadFile compares the checksum with the lower-case text toHex
        // gives.
        if (match.hasMatch())
            v.sha256 = match.captured(1).toLower();
        else
            v.notes += "\r\n" + fields[i];
    }
    return v;
}

QString DecodeVersionFile(const QByteArray& bytes) {
    QString text = DecodeForeignText(bytes);
    // A byte order mark left in front would become part of the first field, and the major number
    // would not convert.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Units are steps of 1024: 1536 gives "2 kb", 1572864 gives "1.5 mb".
QString FormatBytes(double N) {
    const double k = N / 1024;
    // Rounded first, so a count just under 1024 kb shows as 1024 kb.
    if (k < 1024) return QString::number(RoundTo(k, 1), 'f', 0) + " kb";
    return QString::number(k / 1024, 'f', 1) + " mb";
}

// Rounds to a multiple of Step with halves away from zero, unlike the nearbyint in
// ParseVersionFile: with Step 1, 2.5 gives 3 and -2.5 gives -3.
double RoundTo(double X, double Step) {
    if (Step == 0) return X;
    const double q = X / Step + (X > 0 ? 0.5 : X < 0 ? -0.5 : 0.0);
    return std::trunc(q) * Step;
}

// Reads the unsigned decimal number at the start and ignores what follows: "12abc" gives 12, "abc"
// gives 0.
double LeadingNumber(const QString& text) {
    static const QRegularExpression re(R"(^\s*([0-9]+(\.[0-9]*)?|\.[0-9]+))");
    const auto match = re.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Assumes the average speed so far holds: 2000 of 8000 bytes after 10 seconds leaves (4 - 1) * 10
// = 30 seconds. `received` must be above 0.
QString TimeRemainingText(double received, double size, double elapsedSeconds) {
    const double remaining = (size / received - 1) * elapsedSeconds;
    return FormatBytes(received) + " of " + FormatBytes(size) + " - " +
           QString::number(RoundTo(remaining, 1), 'f', 0) + " secs remaining";
}

// Narrowed to 32 bits first, so a negative code prints in two's complement: -1 gives FFFFFFFF, 404
// gives 194.
QString HexCode(qint64 code) {
    return QString::number(quint32(qint32(code)), 16).toUpper();
}

QString GetTempFolder() {
    QString t = QDir::tempPath();
    if (!t.endsWith('/')) t += '/';
    return t;
}

UpdateCheck::UpdateCheck(ModBrinvale& m, AppServices& services, HttpClient& http,
                         UpdateWindow& window, const ProgramVersion& version,
                         const UpdateLimits& limits)
    : m_(m),
      services_(services),
      http_(http),
      window_(window),
      version_(version),
      limits_(limits) {}

// Destroying folder_ deletes the download folder with its contents, unless DownloadUpdate has
// turned automatic removal off.
UpdateCheck::~UpdateCheck() = default;

// The folder is made on the first call and shared by later ones, so both files lie together. After
// a failure folder_ is empty again and a later call makes a new attempt.
QString UpdateCheck::DownloadFolder() {
    if (!folder_) {
        // Private to this user (0700) and new for each run, so nobody else can put a file where
        // the installer will be started from.
        folder_ = std::make_unique<QTemporaryDir>(GetTempFolder() + "brinvale-update-XXXXXX");
        if (!folder_->isValid()) {
            folder_.reset();
            RaiseError(Err::PathFileAccess);
        }
    }
    return folder_->path() + "/";
}

// The second site is asked when the first cannot be reached, gives no readable version or has
// nothing newer. If neither has a newer version, no question is put.
void UpdateCheck::Run() {
    ErrorReporter& errors = services_.errors;
    // The version file is written beside the installer in the private folder: the program's
    // own folder is often not writable.
    VersionFile = DownloadFolder() + "version.txt";
    UpdateFile = DownloadFolder() + "BrinvaleUpdate.exe";

    // No connection test tells reliably whether a site can be reached: every site is asked and
    // a failed request says so.
    window_.AddToLog("Checking internet");
    window_.AddToLog("- connected");

    std::array<std::optional<OfferedVersion>, 2> offered;
    std::array<bool, 2> secure{false, false};
    QString announcement;
    // Capped at 2, the size of `offered` and `secure`, however many sites are configured.
    const int sites = int(std::min<qsizetype>(m_.UpdateSites.size(), 2));
    for (int s = 0; s < sites; ++s) {
        const QString name = UpdateSiteNames[s];
        VersionURL = m_.UpdateSites[s] + "brinvaleversion.txt";
        window_.AddToLog("- contacting " + name + " website");
        if (GetLastModified(VersionURL).isEmpty()) {
            window_.AddToLog("- can't access " + name + " website at present");
            continue;
        }
        if (!FetchVersionFile(name, secure[s])) {
            window_.AddToLog("Update information could not be found");
            continue;
        }
        window_.AddToLog("Checking for updates");
        OfferedVersion v;
        // A version file whose numbers do not read is reported; that site then offers nothing.
        const bool read = errors.guarded(kModule, [&] {
            QFile f(VersionFile);
            if (!f.open(QIODevice::ReadOnly)) RaiseError(Err::PathFileAccess);
            v = ParseVersionFile(DecodeVersionFile(f.readAll()));
        });
        if (!read) continue;
        offered[s] = v;
        const QString numbers = QString("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
        if (v.Number() > version_.Number()) {
            announcement = "Version " + numbers + " is available for download";
            window_.AddToLog(announcement);
            break;
        }
        window_.AddToLog("The latest version is " + numbers);
        window_.AddToLog("Your version of Brinvale is up-to-date");
    }
    if (announcement.isEmpty()) return;

    const auto numberOf = [&](int s) { return offered[s] ? offered[s]->Number() : 0; };
    // The site that made the announcement wins: if it was site 0, site 1 was not asked and counts
    // as 0; if it was site 1, site 0 had nothing newer than the running version.
    const int site = numberOf(0) > numberOf(1) ? 0 : 1;
    const QString question = announcement + "\r\n" + offered[site]->notes + "\r\n\r\n" +
                             "Do you want to download and install the update" + "\r\n" +
                             "from the " + UpdateSiteNames[site] + " website?";
    // Address, checksum and secure flag must come from the same site, since the checksum describes
    // that site's installer.
    if (services_.prompter.Message(question, Buttons::YesNo) == Answer::Yes)
        DownloadUpdate(m_.UpdateSites[site] + "brinvaleupdate.exe", offered[site]->sha256,
                       secure[site]);
}

QString UpdateCheck::GetLastModified(const QString& Url) {
    Turn();
    const auto reply = http_.Get(Url, kWholeBody, limits_.version);
    QString result;
    // Cuts the weekday and zone from the date: "Wed, 21 Oct 2015 07:28:00 GMT" gives "21 Oct 2015
    // 07:28:00". Run just tests whether the result is empty.
    if (reply->WaitForHeaders()) result = reply->Header("Last-modified").mid(5, 20);
    reply->Abort();
    Turn();
    return result;
}

bool UpdateCheck::FetchVersionFile(const QString& siteName, bool& secure) {
    const auto reply = http_.Get(VersionURL, {}, limits_.version);
    // Holds a transport error, an HTTP status or a run-time error number; 0 means success so far.
    // The log shows it in hexadecimal.
    qint64 code = 0;
    QByteArray body;
    if (!reply->WaitForHeaders()) {
        code = reply->Error().number;
    } else if (reply->Status() < 200 || reply->Status() >= 300) {
        code = reply->Status();
    } else {
        for (;;) {
            HttpError e;
            const QByteArray chunk = reply->ReadChunk(kChunk, e);
            if (e) {
                code = e.number;
                break;
            }
            if (chunk.isEmpty()) break;
            body += chunk;
            // Tested after each chunk, so an endless reply is cut off soon after passing the
            // limit.
            if (body.size() > kVersionFileLimit) {
                code = Err::Overflow;
                break;
            }
        }
    }
    secure = code == 0 && reply->Secure();
    reply->Abort();
    if (code == 0) {
        QSaveFile out(VersionFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
            code = Err::PathFileAccess;
    }
    if (code != 0) {
        window_.AddToLog("- can't access " + siteName + " website at present" + HexCode(code));
        return false;
    }
    const QFileInfo fi(VersionFile);
    // An empty or one-byte file counts as no version information.
    return fi.isFile() && fi.size() > 1;
}

// Starting the installer takes a checksum, two secure transfers and the user's OK. DownloadFile
// has already compared the checksum, so a non-empty one here means that it matched.
void UpdateCheck::DownloadUpdate(const QString& Url, const QString& sha256, bool versionSecure) {
    Prompter& prompter = services_.prompter;
    window_.SetDownloadVisible(true);
    bool installerSecure = false;
    const DownloadResult r = DownloadFile(Url, UpdateFile, sha256, installerSecure);
    if (r != DownloadFinished) {
        prompter.Message(r == DownloadFailed ? "Download failed" : "Download was stopped");
        window_.SetDownloadVisible(false);
        return;
    }
    // From here on the installer is kept when the program ends: it is to run after us, or the
    // user was told where it lies.
    folder_->setAutoRemove(false);
    // The checksum proves the file only as far as the version file that gives it can be
    // trusted: over plain http anybody on the way can serve a matching pair.
    if (sha256.isEmpty() || !versionSecure || !installerSecure) {
        // Not started, only kept for the user.
        prompter.Message("The update has been saved as " + UpdateFile + "\r\n" +
                         "It could not be checked, so Brinvale has not started it.");
        return;
    }
    if (prompter.Message("Brinvale will now close whilst the update is installed",
                         Buttons::OKCancel) != Answer::OK)
        return;
    QFile::setPermissions(UpdateFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    if (!services_.desktop.StartProgram(UpdateFile)) {
        prompter.Message("The update could not be started. It has been saved as " + UpdateFile);
        return;
    }
    // Reached once the installer has been started; after a refusal or a failed start the program
    // goes on running.
    services_.desktop.EndNow(0);
}

namespace {

bool SameAsReceived(const QString& path, qint64 size, const QByteArray& sha256) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != size) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && hash.result() == sha256;
}

}  // namespace

DownloadResult UpdateCheck::DownloadFile(const QString& Url, const QString& Dest,
                                         const QString& sha256, bool& secure) {
    secure = false;
    Turn();
    const auto reply = http_.Get(Url, kWholeBody, limits_.installer);
    // Stop ends the download at once, also while the site sends nothing.
    reply->StopWhen([this] { return m_.StopDownload; });
    const bool answered = reply->WaitForHeaders();
    if (m_.StopDownload) return DownloadStopped;
    if (!answered || reply->Status() < 200 || reply->Status() >= 300) return DownloadFailed;
    const double Size = RoundTo(LeadingNumber(reply->Header("Content-Length")), 1);
    if (Size < kSmallestInstaller) return DownloadFailed;

    Turn();
    double Received = 0;
    // Written under a temporary name; Dest appears only once the file is complete and checked.
    QSaveFile out(Dest);
    if (!out.open(QIODevice::WriteOnly)) RaiseError(Err::PathFileAccess);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QElapsedTimer start;
    start.start();

    Prompter& prompter = services_.prompter;
    QByteArray chunk;
    do {
        HttpError e;
        chunk = reply->ReadChunk(kChunk, e);
        if (m_.StopDownload) {
            out.cancelWriting();
            return DownloadStopped;
        }
        if (!e && out.write(chunk) != chunk.size())
            e = {Err::PathFileAccess, ErrorDescription(Err::PathFileAccess)};
        if (e) {
            if (e.number == Err::TimeOut)
                prompter.Message("Connection to the internet has been lost");
            else
                prompter.Message("Error trying to download - " + e.description + " - " +
                                 QString::number(e.number));
            out.cancelWriting();
            return DownloadFailed;
        }
        hash.addData(chunk);
        Received += double(chunk.size());
        if (Received > 0)
            window_.SetTimeRemaining(
                TimeRemainingText(Received, Size, double(start.elapsed()) / 1000.0));
        window_.SetDownloadPercent(int(RoundTo(Received / Size * 100, 1)));
        Turn();
        if (m_.StopDownload) {
            out.cancelWriting();
            return DownloadStopped;
        }
    } while (chunk.size() >= 2);
    secure = reply->Secure();
    reply->Abort();

    if (!sha256.isEmpty() && QString::fromLatin1(hash.result().toHex()) != sha256) {
        window_.AddToLog("- the downloaded update does not match its checksum");
        out.cancelWriting();
        return DownloadFailed;
    }
    if (!out.commit()) RaiseError(Err::PathFileAccess);
    // The checksum above was taken from the bytes received. A full disk can still leave a short
    // file behind a commit that reports success, so the file is read back before anything may
    // start it.
    if (!SameAsReceived(Dest, qint64(Received), hash.result())) {
        window_.AddToLog("- the update could not be written whole to " + Dest);
        QFile::remove(Dest);
        return DownloadFailed;
    }
    return DownloadFinished;
}

}  // namespace brinvale
