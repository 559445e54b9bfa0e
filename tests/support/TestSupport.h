#pragma once
// Stand-ins for the seams, shared by every test program.

#include "model/RandomSource.h"
#include "play/Solver.h"
#include "shell/AppServices.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"
#include "shell/SettingsStore.h"

#include <QEvent>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace brinvale::test {

// Answers questions from a script, in order. A question nobody scripted is recorded in
// `unexpected` and answered Cancel (or No for Yes/No), so a test can fail on it without hanging.
class ScriptedPrompter : public Prompter {
public:
    struct Step {
        QString contains;  // the message must contain this text (empty: any)
        Answer answer = Answer::OK;
        QString title;     // when not empty the title must be this
        std::function<void()> during;  // runs while the message is open, before the answer
    };
    void Expect(const QString& contains, Answer answer, const QString& title = {}) {
        steps.push_back({contains, answer, title, {}});
    }
    // As Expect, and `during` looks at the windows while the message is open.
    void ExpectWhile(const QString& contains, Answer answer, std::function<void()> during) {
        steps.push_back({contains, answer, {}, std::move(during)});
    }
    void ExpectFolder(const QString& folder) { folders.push_back(folder); }
    void ExpectFile(const QString& file) { files.push_back(file); }

    Answer Message(const QString& text, Buttons buttons, const QString& title) override;
    // Answered from the script like Message; the details text goes to `details`.
    void MessageWithDetails(const QString& text, const QString& detailText,
                            const QString& title) override;
    QString ChooseFolder(const QString& caption, const QString& start) override;
    QString OpenFile(const QString& caption, const QString& start, const QString& filter) override;
    QString SaveFile(const QString& caption, const QString& start, const QString& filter) override;
    void Beep() override { ++beeps; }
    // Font and colour choosers answer from their own queues (nullopt: cancelled); an unscripted
    // one is recorded in `unexpected` and cancelled. The start values shown are kept.
    bool ChooseFont(FontSpec& font, const QString& caption) override;
    bool ChooseColour(Colour& colour, const QString& caption) override;
    std::deque<std::optional<FontSpec>> fonts;
    std::deque<std::optional<Colour>> colours;
    std::vector<FontSpec> fontStarts;
    std::vector<Colour> colourStarts;

    bool AllAnswered() const {
        return steps.empty() && folders.empty() && files.empty() && fonts.empty() &&
               colours.empty();
    }

    std::deque<Step> steps;
    std::deque<QString> folders;
    std::deque<QString> files;
    QStringList shown;        // every message text, in order
    QStringList details;      // the details text of each message (empty when it had none)
    QStringList titles;       // the title of each message ("Brinvale" when none was given)
    std::vector<Buttons> buttonSets;
    QStringList unexpected;   // messages that did not match the script
    QStringList folderStarts; // the start folder of each folder chooser
    QStringList fileStarts;   // the start (folder or file) of each open and save dialog
    int beeps = 0;
};

struct EndNowCalled : std::runtime_error {
    explicit EndNowCalled(int c) : std::runtime_error("EndNow"), code(c) {}
    int code;
};

class FakeDesktop : public Desktop {
public:
    bool OpenUrl(const QString& u, std::function<void()> notOpened) override {
        opened << u;
        if (openResult && openFailsLater && notOpened) notOpened();
        return openResult;
    }
    bool StartProgram(const QString& p, const QStringList&) override { started << p; return true; }
    bool MoveToTrash(const QString& path, QString* error) override;
    // Throws EndNowCalled: tests that need the real end at once use a child process.
    [[noreturn]] void EndNow(int code) override { throw EndNowCalled(code); }

    QStringList opened, started, trashed;
    bool openResult = true;     // false: not even an opener could be started
    bool openFailsLater = false;  // the opener started, then found no program for it
    bool trashWorks = true;
};

// Returns tables from a map by deal text, or a fixed table; counts calls.
class FakeSolver : public Solver {
public:
    SolveResult Solve(const std::string& deal, DdTable& out) override;
    std::map<std::string, DdTable> tables;
    DdTable fallback{};
    bool fail = false;
    QString failText = "fake failure";
    int calls = 0;
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;  // the thread of each call
};

// The fake's answers, each batch solved on a thread of its own, one batch after another as the
// real solver does; a batch nobody waits for any more still runs to its end. `hold` runs on that
// thread before the batch is solved (a test can keep the batch in flight).
class ThreadedSolver : public FakeSolver {
public:
    ~ThreadedSolver() override { Finish(); }
    std::future<SolvedBatch> StartMany(std::vector<std::string> deals) override {
        batchSizes.push_back(deals.size());
        auto done = std::make_shared<std::promise<SolvedBatch>>();
        std::future<SolvedBatch> answer = done->get_future();
        workers_.emplace_back([this, done, deals = std::move(deals)] {
            const std::lock_guard<std::mutex> oneAtATime(solving_);
            if (hold) hold();
            SolvedBatch b;
            b.results = SolveMany(deals, b.tables);
            done->set_value(std::move(b));
        });
        return answer;
    }
    // Waits until every batch handed over has been solved. A test that leaves a batch behind
    // calls it before the solver goes (a derived solver's answers are gone by its destructor).
    void Finish() {
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
        workers_.clear();
    }
    // Keeps every batch out until ReleaseBatches; at most ten seconds, so that a run that waits
    // for a batch it should not still ends (and fails its test) instead of hanging.
    void HoldBatches() {
        std::shared_future<void> released = release_.get_future().share();
        hold = [released] { released.wait_for(std::chrono::seconds(10)); };
    }
    void ReleaseBatches() {
        if (released_) return;
        released_ = true;
        release_.set_value();
    }
    std::function<void()> hold;
    std::vector<size_t> batchSizes;  // of each batch, in the order they were handed over

private:
    std::mutex solving_;
    std::vector<std::thread> workers_;
    std::promise<void> release_;
    bool released_ = false;
};

// Settings in memory, names compared without regard to case like the real store.
class MemorySettings : public SettingsStore {
public:
    std::optional<QString> Get(const QString& app, const QString& section,
                               const QString& key) const override;
    bool Set(const QString& app, const QString& section, const QString& key,
             const QString& value) override;
    std::map<QString, QString> values;  // "app|section|key" in lower case
    bool failWrites = false;
};

// Numbers from a script; cycles when it runs out.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> v) : values(std::move(v)) {}
    double Next() override {
        const double v = values.empty() ? 0.0 : values[pos % values.size()];
        ++pos;
        return v;
    }
    std::vector<double> values;
    size_t pos = 0;
};

// The usual stand-ins for every seam, bundled as the windows take them. A window-test fixture
// derives from it; every random draw is DrawPermille / 1000.
template <int DrawPermille = 500>
struct StandIns {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    FakeSolver solver;
    ScriptedRandom random{{DrawPermille / 1000.0}};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
};

// The bytes of a board file of a complete deal, no calls and no table: North holds the spades,
// East the hearts, South the diamonds, West the clubs.
QByteArray OneSuitEachBoardFile();

// The first card (lowest number) the seat to play may play: the led suit when it holds one.
// -1 when none.
int FirstLegalCard(const ModBrinvale& m);

// The bytes of a board file of the complete deal number `k` of a fixed shuffle, with no calls
// and no table: each k gives another deal.
QByteArray ShuffledBoardFile(int k);

// Counts the paint events an object (a widget) receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A fixture file's path: BRINVALE_FIXTURES/<relative>.
QString FixturePath(const QString& relative);
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace brinvale::test
