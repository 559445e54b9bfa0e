/*
 * Plays the user and the system for window tests: canned answers go out, and what the program
 * asked or attempted is kept in public lists for the test to read. The prompter works through
 * queues that a test fills before it triggers an action; an empty queue or a message that does not
 * match leaves a note in `unexpected` and gives a declining or harmless answer, so nothing blocks.
 * The remaining functions build board files as bytes, pick a playable card, and read or write
 * files.
 */
#include "support/TestSupport.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <random>

namespace brinvale::test {

// `shown`, `details`, `titles` and `buttonSets` each gain one entry per message, matched or not,
// so one index describes the same message in all four.
Answer ScriptedPrompter::Message(const QString& text, Buttons buttons, const QString& title) {
    shown << text;
    details << QString();
    titles << (title.isEmpty() ? QString(AppTitle) : title);
    buttonSets.push_back(buttons);
    if (!steps.empty()) {
        const Step s = steps.front();
        if ((s.contains.isEmpty() || text.contains(s.contains)) &&
            (s.title.isEmpty() || s.title == titles.back())) {
            // The step leaves the queue before `during` runs, because `during` may bring up
            // another message, which must meet the next step. `s` is a copy for the same reason.
            steps.pop_front();
            if (s.during) s.during();
            return s.answer;
        }
    }
    // The unmatched step stays in front: a later message can still meet it, and until then
    // AllAnswered() is false.
    unexpected << text;
    switch (buttons) {
    case Buttons::OK: return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

void ScriptedPrompter::MessageWithDetails(const QString& text, const QString& detailText,
                                          const QString& title) {
    // The index is taken beforehand because `during` may add further messages, so the last entry
    // need not be this one.
    const qsizetype at = details.size();
    Message(text, Buttons::OK, title);
    details[at] = detailText;
}

QString ScriptedPrompter::ChooseFolder(const QString& caption, const QString& start) {
    folderStarts << start;
    if (folders.empty()) {
        unexpected << ("folder chooser: " + caption);
        return {};
    }
    QString f = folders.front();
    folders.pop_front();
    return f;
}

QString ScriptedPrompter::OpenFile(const QString& caption, const QString& start, const QString&) {
    fileStarts << start;
    if (files.empty()) {
        unexpected << ("open file: " + caption);
        return {};
    }
    QString f = files.front();
    files.pop_front();
    return f;
}

// Shares the `files` queue with OpenFile. The empty case is handled here only for its own wording,
// and the start is recorded once on either path.
QString ScriptedPrompter::SaveFile(const QString& caption, const QString& start, const QString& filter) {
    if (files.empty()) {
        fileStarts << start;
        unexpected << ("save file: " + caption);
        return {};
    }
    return OpenFile(caption, start, filter);
}

bool ScriptedPrompter::ChooseFont(FontSpec& font, const QString& caption) {
    fontStarts.push_back(font);
    if (fonts.empty()) {
        unexpected << ("font chooser: " + caption);
        return false;
    }
    const std::optional<FontSpec> answer = fonts.front();
    fonts.pop_front();
    // A scripted cancel leaves `font` as it was and, unlike an empty queue, adds nothing to
    // `unexpected`.
    if (!answer) return false;
    font = *answer;
    return true;
}

bool ScriptedPrompter::ChooseColour(Colour& colour, const QString& caption) {
    colourStarts.push_back(colour);
    if (colours.empty()) {
        unexpected << ("colour chooser: " + caption);
        return false;
    }
    const std::optional<Colour> answer = colours.front();
    colours.pop_front();
    if (!answer) return false;
    colour = *answer;
    return true;
}

// Really deletes the file or the whole folder, so tests should pass temporary paths. With
// `trashWorks` false nothing is touched or recorded.
bool FakeDesktop::MoveToTrash(const QString& path, QString* error) {
    if (!trashWorks) {
        if (error) *error = "trash unavailable";
        return false;
    }
    trashed << path;
    QFileInfo fi(path);
    if (fi.isDir()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Every call is counted and recorded, failing ones too; `out` is written only on success.
SolveResult FakeSolver::Solve(const std::string& deal, DdTable& out) {
    ++calls;
    seen.push_back(deal);
    threads.push_back(std::this_thread::get_id());
    if (fail) return {false, failText};
    if (!IsCompletePbnDeal(deal)) return {false, "not a complete deal"};
    auto it = tables.find(deal);
    out = it != tables.end() ? it->second : fallback;
    return {true, {}};
}

static QString Key(const QString& a, const QString& s, const QString& k) {
    return (a + "|" + s + "|" + k).toLower();
}

std::optional<QString> MemorySettings::Get(const QString& app, const QString& section,
                                           const QString& key) const {
    auto it = values.find(Key(app, section, key));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemorySettings::Set(const QString& app, const QString& section, const QString& key,
                         const QString& value) {
    if (failWrites) return false;
    values[Key(app, section, key)] = value;
    return true;
}

QByteArray OneSuitEachBoardFile() {
    const QString all = " A K Q J 10 9 8 7 6 5 4 3 2";
    QStringList lines;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) lines << (suit == seat ? all : QString());
    lines << " 0 " << " 0 ";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

int FirstLegalCard(const ModBrinvale& m) {
    const int seat = m.NextToPlay;
    if (seat < 0 || seat > 3) return -1;
    // `CardsInTrick` is tested first so that `LedSuit` serves as an index only once a card has
    // been led.
    const bool follow = m.CardsInTrick > 0 && m.SuitCount[seat][m.LedSuit] > 0;
    for (int c = 0; c < 52; ++c)
        if (m.Cards[c].Frame == seat && m.Cards[c].Visible && (!follow || CardSuit(c) == m.LedSuit))
            return c;
    return -1;
}

QByteArray ShuffledBoardFile(int k) {
    static const char* const ranks[13] = {"A", "K", "Q", "J", "10", "9", "8",
                                          "7", "6", "5", "4", "3", "2"};
    // The seed depends on `k` alone, so a deal repeats from run to run; std::shuffle may order the
    // cards differently under another standard library.
    std::mt19937 rng(1000u + unsigned(k));
    std::array<int, 52> cards;
    for (int i = 0; i < 52; ++i) cards[i] = i;
    std::shuffle(cards.begin(), cards.end(), rng);
    std::array<int, 52> seatOf{};
    for (int i = 0; i < 52; ++i) seatOf[cards[i]] = i / 13;
    std::array<std::array<QString, 4>, 4> hands;
    // Going up by card number lists each suit from the ace down: card 17 is suit 1, rank index 4,
    // and adds " 10".
    for (int card = 0; card < 52; ++card)
        hands[seatOf[card]][card / 13] += QString(" ") + ranks[card % 13];
    QStringList lines;
    for (const auto& seat : hands)
        for (const QString& suit : seat) lines << suit;
    lines << " 0 " << " 0 ";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

QString FixturePath(const QString& relative) {
    return QString(BRINVALE_FIXTURES) + "/" + relative;
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Replaces existing content; the folder must already exist, since QFile creates none.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace brinvale::test
