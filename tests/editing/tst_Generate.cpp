// The Generate dialog on its own, and generation runs on the real main window (offscreen): with
// preview (answers Yes, No, Cancel) and without it under the progress panel.
#include "editing/frmGenerate.h"
#include "editing/frmPreview.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// Answers with North's suit lengths in the first row, so that a table can be told to belong to
// its own deal.
struct EchoSolver : ThreadedSolver {
    SolveResult Solve(const std::string& deal, DdTable& out) override {
        const SolveResult r = FakeSolver::Solve(deal, out);
        const std::string north = deal.substr(2, deal.find(' ') - 2);
        int suit = 0;
        out[0][0] = out[0][1] = out[0][2] = out[0][3] = 0;
        for (char c : north) {
            if (c == '.') ++suit;
            else ++out[0][size_t(suit)];
        }
        return r;
    }
};

struct Fixture {
    QTemporaryDir dir;
    ModBrinvale m;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    EchoSolver solver;
    Mt19937Random random{2024};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;

    Fixture() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
        w->show();
        solver.fallback[0][4] = 9;  // North makes 3NT: the table reaches the files
    }

    QString Path(int board) const { return BoardFilePath(m.LibraryFolder, board); }

    BoardData Read(int board) const {
        BoardData b;
        [&] { QCOMPARE(ReadBoardFile(Path(board), b), BoardRead::Read); }();
        return b;
    }
};

// Answers the modal dialogs of a run as they come up: the Generate dialog through `setUp`
// (then Generate is pressed), each preview with the next of `answers`.
struct DialogDriver {
    std::function<void(frmGenerate&)> setUp;
    std::function<void()> onPreview;
    std::deque<QString> answers;
    QStringList previewLabels;
    std::vector<std::array<std::array<QString, 4>, 4>> previewHands;  // the deal each preview showed
    QTimer timer;

    DialogDriver() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* g = qobject_cast<frmGenerate*>(modal)) {
                if (setUp) setUp(*g);
                setUp = nullptr;
                g->cmdGo->click();
                if (g->isVisible()) g->cmdCancel->click();  // a failed check: do not hang
            } else if (auto* p = qobject_cast<frmPreview*>(modal)) {
                previewLabels << p->lblMessage->text();
                previewHands.push_back(p->m.Hands);
                if (onPreview) onPreview();
                const QString a = answers.empty() ? "Cancel" : answers.front();
                if (!answers.empty()) answers.pop_front();
                (a == "Yes" ? p->cmdYes : a == "No" ? p->cmdNo : p->cmdCancel)->click();
            }
        });
        timer.start();
    }
};

void SetBoards(frmGenerate& g, int first, int last) {
    g.cmbBoards[0]->setCurrentIndex(first - 1);
    g.cmbBoards[1]->setCurrentIndex(last - 1);
}

// The seat whose dealer marker the table shows (-1: none, 4: more than one).
int MarkerShown(const frmMain& w) {
    int shown = -1;
    for (int seat = 0; seat < 4; ++seat)
        if (w.lblTableInfo[size_t(seat)]->isVisibleTo(&w)) shown = shown < 0 ? seat : 4;
    return shown;
}

bool BarIsRed(const frmMain& w, int seat) {
    return w.shpTableVul[size_t(seat)]->palette().color(QPalette::Window) == QColor(255, 0, 0);
}

int SpadeCount(const BoardData& b, int seat) {
    return int(b.Hands[seat][Spades].split(' ', Qt::SkipEmptyParts).size());
}

}  // namespace

class TestGenerate : public QObject {
    Q_OBJECT
private slots:
    void dialogOpensOnTheStoredConstraints();
    void dialogChoicesWriteAtOnceAndListsKeepTheirOrder();
    void dialogRefusesAFailedCheckAndKeepsWhatWasRead();
    void runWithoutPreviewSavesEachBoard();
    void progressCancelStopsBeforeTheNextBoard();
    void cancelEndsTheRunAtOnce();
    void captionHeldBackIsShownWhileTheRunWaits();
    void countFollowsEachSavedBoard();
    void previewAnswersDecideWhatIsSaved();
    void overwriteQuestionComesFirstAndTheLibraryGrows();
    void runEndsOnTheFirstBoardAsTheBoardListShowsIt_data();
    void runEndsOnTheFirstBoardAsTheBoardListShowsIt();
    void cancelledPreviewLeavesNoUndo();
    void previewShowsEachBoardsDealerAndVulnerability();
    void unsavedChangesAreAskedAboutFirst();
    void constraintsNoHandCanMeetAreRefused();
    void honoursTheTwoHandsMustShareAreRefused();
    void boardsThatMissTheConstraintsAreNamed_data();
    void boardsThatMissTheConstraintsAreNamed();
    void dialogKeepsItsLayoutForEveryChoice();
};

void TestGenerate::dialogOpensOnTheStoredConstraints() {
    Fixture f;
    frmGenerate g(f.w.get(), f.m, f.prompter, f.errors);
    QCOMPARE(g.windowTitle(), QString("Generate Hands"));
    QVERIFY(f.m.DialogCancelled);
    QVERIFY(g.optnGen[1]->isChecked());
    QVERIFY(g.Frame1[1]->isVisibleTo(&g));
    QVERIFY(g.optSpecify[0]->isChecked());
    QVERIFY(g.optSuit[0][North]->isChecked());
    QVERIFY(g.optSuit[1][East]->isChecked());
    for (int h = 0; h < 2; ++h) {
        QVERIFY(g.optType[h][0]->isChecked());
        QVERIFY(g.fraSuitLength[h]->isVisibleTo(&g));
        QVERIFY(!g.fraHandType[h]->isVisibleTo(&g));
        QCOMPARE(g.cmbMinPoints[h]->currentText(), QString("0"));
        QCOMPARE(g.cmbMaxPoints[h]->currentText(), QString("37"));
        QCOMPARE(g.cmbHandType[h]->currentText(), QString("Balanced"));
        QCOMPARE(g.optHandType[h][0]->text(), QString("Allow a 5-card major"));
        QVERIFY(g.optHandType[h][0]->isChecked());
    }
    for (int b = 0; b < 8; ++b) {
        QCOMPARE(g.cmbMinCards[b]->currentText(), QString("0"));
        QCOMPARE(g.cmbMaxCards[b]->currentText(), QString("13"));
    }
    QCOMPARE(g.cmbBoards[0]->currentText(), QString("1"));
    QCOMPARE(g.cmbBoards[1]->currentText(), QString("24"));
    QVERIFY(g.chkPreview->isChecked());

    // Stored values other than the start ones come back as they were left.
    f.m.GenHands = 1;
    f.m.ByDealer = true;
    f.m.GenSeat = {2, 3};
    f.m.BySuitLength = {false, true};
    f.m.HandTypeName[0] = "Weak 2";
    f.m.HandTypeIndex[0] = 1;
    f.m.HandTypeOption[1][0] = 1;
    f.m.SuitLimits[0][Hearts][1] = 5;
    f.m.SuitLimits[1][Hearts][1] = 9;
    f.m.PointLimits[0][0] = 11;
    f.m.PointLimits[1][0] = 15;
    f.m.BoardRange = {30, 40};
    f.m.PreviewEach = false;
    frmGenerate again(f.w.get(), f.m, f.prompter, f.errors);
    QVERIFY(!again.Frame1[1]->isVisibleTo(&again));
    QCOMPARE(again.optSuit[1][2]->text(), QString("Dealer+2"));
    QVERIFY(again.optSuit[0][2]->isChecked());
    QVERIFY(again.fraHandType[0]->isVisibleTo(&again));
    QCOMPARE(again.optHandType[0][1]->text(), QString("Diamonds also"));
    QVERIFY(again.optHandType[0][1]->isChecked());
    QCOMPARE(again.cmbMinCards[4 + Hearts]->currentText(), QString("5"));
    QCOMPARE(again.cmbMaxCards[4 + Hearts]->currentText(), QString("9"));
    QCOMPARE(again.cmbMinPoints[0]->currentText(), QString("11"));
    QCOMPARE(again.cmbMaxPoints[0]->currentText(), QString("15"));
    QCOMPARE(again.cmbBoards[0]->currentText(), QString("30"));
    QCOMPARE(again.cmbBoards[1]->currentText(), QString("40"));
    QVERIFY(!again.chkPreview->isChecked());
    QCOMPARE(f.m.HandTypeOption[1][0], 1);  // loading wrote back only what it showed
}

void TestGenerate::dialogChoicesWriteAtOnceAndListsKeepTheirOrder() {
    Fixture f;
    {
        frmGenerate g(f.w.get(), f.m, f.prompter, f.errors);
        g.optnGen[0]->click();
        QCOMPARE(f.m.GenHands, 1);
        QVERIFY(!g.Frame1[1]->isVisibleTo(&g));
        g.optSpecify[1]->click();
        QVERIFY(f.m.ByDealer);
        QCOMPARE(g.optSuit[0][0]->text(), QString("Dealer"));
        QCOMPARE(g.optSuit[1][3]->text(), QString("Dealer+3"));
        QVERIFY(g.optSuit[0][0]->isChecked());  // the selection does not move
        g.optSpecify[0]->click();
        QCOMPARE(g.optSuit[1][1]->text(), QString("East"));

        // Minimum and maximum lists of a pair, and the two board boxes.
        g.cmbMinCards[0]->setCurrentIndex(5);
        g.cmbMaxCards[0]->setCurrentIndex(3);
        QCOMPARE(g.cmbMinCards[0]->currentText(), QString("3"));
        g.cmbMaxCards[1]->setCurrentIndex(8);
        g.cmbMinCards[1]->setCurrentIndex(10);
        QCOMPARE(g.cmbMaxCards[1]->currentText(), QString("10"));
        g.cmbMinPoints[0]->setCurrentIndex(20);
        QCOMPARE(g.cmbMaxPoints[0]->currentText(), QString("37"));  // in order: unchanged
        g.cmbBoards[0]->setCurrentIndex(29);
        QCOMPARE(g.cmbBoards[1]->currentText(), QString("30"));
        g.cmbBoards[0]->setCurrentIndex(9);
        g.cmbBoards[1]->setCurrentIndex(4);
        QCOMPARE(g.cmbBoards[0]->currentText(), QString("5"));

        // Each hand keeps one option per hand type.
        g.optType[0][1]->click();
        QVERIFY(!f.m.BySuitLength[0]);
        QVERIFY(g.fraHandType[0]->isVisibleTo(&g) && !g.fraSuitLength[0]->isVisibleTo(&g));
        g.optHandType[0][1]->click();  // Balanced: exclude 5-card majors
        g.cmbHandType[0]->setCurrentIndex(2);
        QCOMPARE(f.m.HandTypeName[0], QString("4-4-4-1"));
        QVERIFY(!g.fraOptions[0]->isVisibleTo(&g));
        QCOMPARE(g.optHandType[0][0]->text(), QString());
        g.cmbHandType[0]->setCurrentIndex(1);
        QCOMPARE(g.optHandType[0][0]->text(), QString("Majors only"));
        QVERIFY(g.optHandType[0][0]->isChecked());
        g.cmbHandType[0]->setCurrentIndex(0);
        QVERIFY(g.optHandType[0][1]->isChecked());
        QCOMPARE(f.m.HandTypeOption[0][0], 1);
        QCOMPARE(f.m.HandTypeOption[1][0], 0);
        g.cmdCancel->click();
    }
    // Cancel keeps what the buttons wrote, and none of the lists.
    QVERIFY(f.m.DialogCancelled);
    QCOMPARE(f.m.GenHands, 1);
    QCOMPARE(f.m.SuitLimits[1][Spades][0], 13);
    QCOMPARE(f.m.BoardRange, (std::array<int, 2>{1, 24}));
}

void TestGenerate::dialogRefusesAFailedCheckAndKeepsWhatWasRead() {
    Fixture f;
    {
        frmGenerate g(f.w.get(), f.m, f.prompter, f.errors);
        g.show();
        g.cmbMinCards[Spades]->setCurrentIndex(13);
        g.cmbMinPoints[0]->setCurrentIndex(11);
        f.prompter.Expect("Cannot have 11 points with the distribution for hand 1", Answer::OK);
        g.cmdGo->click();
        QVERIFY(g.isVisible());
        QVERIFY(f.m.DialogCancelled);
        // Typed board text that is no board number is refused too.
        g.cmbMinPoints[0]->setCurrentIndex(10);
        g.cmbBoards[1]->setEditText("2x");
        f.prompter.Expect("Boards must be numbers", Answer::OK);
        g.cmdGo->click();
        QVERIFY(g.isVisible());
        QVERIFY(f.prompter.unexpected.isEmpty());
        g.cmdCancel->click();
    }
    // The narrowed maxima and the points read before the failure show at the next opening.
    frmGenerate g(f.w.get(), f.m, f.prompter, f.errors);
    QCOMPARE(g.cmbMaxCards[Hearts]->currentText(), QString("0"));
    QCOMPARE(g.cmbMinPoints[0]->currentText(), QString("10"));
}

void TestGenerate::runWithoutPreviewSavesEachBoard() {
    Fixture f;
    // An existing board outside the range asks nothing; the one on the table had an auction.
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        SetBoards(g, 1, 3);
        g.chkPreview->setChecked(false);
        g.cmbMinCards[Spades]->setCurrentIndex(6);  // North holds six spades or more
        g.cmbMinPoints[1]->setCurrentIndex(12);     // East opens
    };
    f.m.nBids = 1;
    f.m.Bids[1] = "1C";
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    for (int board = 1; board <= 3; ++board) {
        const BoardData b = f.Read(board);
        QCOMPARE(b.nBids, 0);
        QCOMPARE(b.MakeableValid, 1);
        QCOMPARE(b.Makeable[0][4], 9);
        QCOMPARE(b.Makeable[0][0], SpadeCount(b, North));  // each board has its own deal's table
        QVERIFY(SpadeCount(b, North) >= 6);
        int cards = 0;
        for (const auto& seat : b.Hands)
            for (const QString& suit : seat) cards += int(suit.split(' ', Qt::SkipEmptyParts).size());
        QCOMPARE(cards, 52);
    }
    QVERIFY(!QFile::exists(f.Path(4)));
    QCOMPARE(f.solver.calls, 3);
    // The table shows board 1 from its file, with the window back in use.
    QCOMPARE(f.m.BoardNo, 1);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    QVERIFY(!f.w->fraProgress->isVisible());
    QVERIFY(f.w->fraHands[CentreFrame]->isVisible());
    QVERIFY(f.w->cmdGenerate->isEnabled());
    QVERIFY(!f.m.Dirty);
    const std::array<int, 52> frames = CardFrames(f.Read(1), f.m.RankName);
    for (int card = 0; card < 52; ++card) QCOMPARE(f.m.Cards[card].Frame, frames[card]);
}

void TestGenerate::progressCancelStopsBeforeTheNextBoard() {
    Fixture f;
    f.w->ProgressCaptionMs = 0;  // every board's caption is painted
    f.m.AutoMakeable = false;
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        SetBoards(g, 20, 26);
        g.chkPreview->setChecked(false);
    };
    // Cancel arrives while board 21 is under way: it is taken at board 22's turn.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (f.w->lblProgress->text() == "Generating board 22") {
            QVERIFY(!f.w->cmdGenerate->isEnabled());  // the rest of the window is held off
            f.w->cmdCancelImport->click();
            cancel.stop();
        }
    });
    cancel.start();
    f.w->cmdGenerate->click();
    QVERIFY(QFile::exists(f.Path(21)));
    QCOMPARE(f.Read(21).MakeableValid, 0);
    QVERIFY(!QFile::exists(f.Path(22)));
    QCOMPARE(f.m.MaxBoard, 26);
    QCOMPARE(f.w->cmbBoard->count(), 26);
    QCOMPARE(f.m.BoardNo, 20);
}

// With analysis the boards are solved in batches on the solver's own thread. Cancel clicked while
// the first batch is in flight ends the run at once: no board of that batch is saved, no other
// batch is started, and the batch is left to end on its own.
void TestGenerate::cancelEndsTheRunAtOnce() {
    Fixture f;
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        SetBoards(g, 1, 200);
        g.chkPreview->setChecked(false);
    };
    f.solver.HoldBatches();  // a run that waited for the batch would save its boards
    QTimer cancel;
    cancel.setInterval(5);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (f.solver.batchSizes.size() != 1) return;
        f.w->cmdCancelImport->click();  // the window answers while the batch is out
        cancel.stop();
    });
    cancel.start();
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(!f.w->fraProgress->isVisible());
    for (int board = 1; board <= 200; ++board) QVERIFY(!QFile::exists(f.Path(board)));
    QCOMPARE(f.m.nBoardFiles, 0);
    f.solver.ReleaseBatches();
    f.solver.Finish();
    QCOMPARE(f.solver.batchSizes.size(), size_t(1));
    for (const std::thread::id& t : f.solver.threads) QVERIFY(t != std::this_thread::get_id());
}

// Boards dealt faster than the screen shows them get no caption each; the caption of the last
// board dealt still comes on show while the run waits for the tables of the batch before.
void TestGenerate::captionHeldBackIsShownWhileTheRunWaits() {
    Fixture f;
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        SetBoards(g, 1, 120);
        g.chkPreview->setChecked(false);
    };
    f.solver.HoldBatches();
    QStringList captions;
    bool freed = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString caption = f.w->lblProgress->text();
        if (captions.isEmpty() || captions.last() != caption) captions << caption;
        // The first batch is out and the second dealt: the run waits for the first.
        if (!freed && caption == "Generating board 80") {
            freed = true;
            f.solver.ReleaseBatches();
        }
    });
    watch.start();
    f.w->cmdGenerate->click();
    f.solver.ReleaseBatches();
    f.solver.Finish();
    QVERIFY2(freed, qPrintable(captions.join("|")));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QCOMPARE(f.m.nBoardFiles, 120);
    // Captions only ever move on.
    int last = 0;
    for (const QString& c : captions) {
        if (!c.startsWith("Generating board ")) continue;
        const int n = c.section(' ', 2).toInt();
        QVERIFY2(n > last, qPrintable(captions.join("|")));
        last = n;
    }
}

// The count label follows the boards written during the run (their files are written side by
// side, at most 64 at a time, so it may trail the board being dealt); after it, the count is the
// folder's.
void TestGenerate::countFollowsEachSavedBoard() {
    Fixture f;
    f.w->ProgressCaptionMs = 0;  // every board's caption is painted
    f.m.AutoMakeable = false;
    WriteBytes(f.Path(5), OneSuitEachBoardFile());
    WriteBytes(f.Path(150), OneSuitEachBoardFile());
    f.w->FindFiles();
    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));
    f.prompter.Expect("You will overwrite existing boards", Answer::Yes);
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        SetBoards(g, 1, 100);
        g.chkPreview->setChecked(false);
    };
    std::vector<int> counts;  // at each board's turn
    QTimer watch;
    watch.setInterval(0);
    QString lastCaption;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString caption = f.w->lblProgress->text();
        if (!f.w->fraProgress->isVisible() || caption == lastCaption) return;
        lastCaption = caption;
        counts.push_back(f.w->lblLibrary->text().section(' ', 0, 0).toInt());
    });
    watch.start();
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(counts.size() >= 90);
    QVERIFY(std::is_sorted(counts.begin(), counts.end()));
    // At board 90's turn boards 1..89 are saved, all but 64 of them written at least.
    QVERIFY2(counts[89] >= 2 + 89 - 64 - 1 && counts[89] <= 90, qPrintable(QString::number(counts[89])));
    QCOMPARE(f.w->lblLibrary->text(), QString("101 boards in library"));
    const int listed = int(QDir(f.m.LibraryFolder).entryList({"???.txt"}, QDir::Files).size());
    QCOMPARE(f.m.nBoardFiles, listed);
    QCOMPARE(f.m.LastBoard, 150);
    QCOMPARE(f.m.FirstBoard, 1);
}

void TestGenerate::previewAnswersDecideWhatIsSaved() {
    Fixture f;
    WriteBytes(f.Path(2), "old board\r\n");
    f.prompter.Expect("You will overwrite existing boards in the library - Default\r\nDo you wish",
                      Answer::Yes);
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) { SetBoards(g, 1, 3); };
    driver.answers = {"No", "No", "Yes", "Cancel"};
    bool heldOff = true;
    driver.onPreview = [&] {
        heldOff = heldOff && !f.w->cmdGenerate->isEnabled() && !f.w->cmbBoard->isEnabled();
    };
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QCOMPARE(driver.previewLabels,
             (QStringList{"Accept this deal for board 1", "Accept this deal for board 1",
                          "Accept this deal for board 1", "Accept this deal for board 2"}));
    // Board 1 holds the third deal offered; board 2 keeps its old file.
    QCOMPARE(int(driver.previewHands.size()), 4);
    QVERIFY(driver.previewHands[0] != driver.previewHands[2]);
    QCOMPARE(f.Read(1).Hands, driver.previewHands[2]);
    QCOMPARE(f.Read(1).nBids, 0);
    QCOMPARE(ReadBytes(f.Path(2)), QByteArray("old board\r\n"));
    QVERIFY(!QFile::exists(f.Path(3)));
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(!f.m.Dirty);
    QVERIFY(heldOff);
    QVERIFY(f.w->cmdGenerate->isEnabled());
}

void TestGenerate::overwriteQuestionComesFirstAndTheLibraryGrows() {
    Fixture f;
    f.m.AutoMakeable = false;
    WriteBytes(f.Path(20), "old board\r\n");
    auto setUp = [](frmGenerate& g) {
        SetBoards(g, 20, 30);
        g.chkPreview->setChecked(false);
    };
    {
        f.prompter.Expect("You will overwrite existing boards", Answer::No);
        DialogDriver driver;
        driver.setUp = setUp;
        f.w->cmdGenerate->click();
        QCOMPARE(ReadBytes(f.Path(20)), QByteArray("old board\r\n"));
        QVERIFY(!QFile::exists(f.Path(21)));
        QCOMPARE(f.m.MaxBoard, 24);
        QCOMPARE(f.w->cmbBoard->count(), 24);
    }
    {
        f.prompter.Expect("You will overwrite existing boards", Answer::Yes);
        DialogDriver driver;
        driver.setUp = setUp;
        f.w->cmdGenerate->click();
        QCOMPARE(f.prompter.shown.size(), 2);  // one question a run
        QVERIFY(f.prompter.unexpected.isEmpty());
        QCOMPARE(f.w->cmbBoard->count(), 30);
        for (int board = 20; board <= 30; ++board) QVERIFY(QFile::exists(f.Path(board)));
        QVERIFY(!QFile::exists(f.Path(19)));
        QCOMPARE(f.m.BoardNo, 20);
        QCOMPARE(f.m.LastBoard, 30);
    }
}

void TestGenerate::runEndsOnTheFirstBoardAsTheBoardListShowsIt_data() {
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview") << true;
    QTest::newRow("no preview") << false;
}

// The usual run: board 1 shown, boards 1 to 4 generated. The list already shows board 1 at the
// end, yet the board comes back as a choice in the list brings it: its own dealer, its own
// vulnerability, no undo from before the run.
void TestGenerate::runEndsOnTheFirstBoardAsTheBoardListShowsIt() {
    QFETCH(bool, preview);
    Fixture f;
    f.m.AutoMakeable = false;
    f.w->cmdRandom->click();
    f.w->cmdSave->click();
    QVERIFY(f.w->cmdUndoFill->isEnabled());
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    f.prompter.Expect("You will overwrite existing boards", Answer::Yes);
    DialogDriver driver;
    driver.setUp = [&](frmGenerate& g) {
        SetBoards(g, 1, 4);
        g.chkPreview->setChecked(preview);
    };
    driver.answers = {"Yes", "Yes", "Yes", "Yes"};
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(QFile::exists(f.Path(4)));

    QCOMPARE(f.m.BoardNo, 1);
    QCOMPARE(f.m.Dealer, int(North));
    QCOMPARE(MarkerShown(*f.w), int(North));
    for (int seat = 0; seat < 4; ++seat) QVERIFY(!BarIsRed(*f.w, seat));
    QCOMPARE(f.w->lblTableBoard->text(), QString("1"));
    QVERIFY(!f.w->cmdUndoFill->isEnabled());
    QVERIFY(!f.w->cmdUndoClear->isEnabled());
    const std::array<int, 52> frames = CardFrames(f.Read(1), f.m.RankName);
    for (int card = 0; card < 52; ++card) QCOMPARE(f.m.Cards[card].Frame, frames[card]);

    // An auction entered now belongs to board 1's players: its dealer is North.
    f.m.nBids = 4;
    f.m.Bids[1] = "1C";
    f.m.Bids[2] = f.m.Bids[3] = f.m.Bids[4] = "Pass";
    f.w->GetContract();
    QCOMPARE(f.m.Declarer, int(North));
}

// A preview cancelled on a board without a file shows that board empty; "Undo Clear" cannot
// bring the rejected deal back.
void TestGenerate::cancelledPreviewLeavesNoUndo() {
    Fixture f;
    f.m.AutoMakeable = false;
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) { SetBoards(g, 1, 2); };
    driver.answers = {"Cancel"};
    f.w->cmdGenerate->click();
    QVERIFY(f.prompter.unexpected.isEmpty());
    QVERIFY(!QFile::exists(f.Path(1)));
    for (int card = 0; card < 52; ++card) QCOMPARE(f.m.Cards[card].Frame, int(CentreFrame));
    QVERIFY(!f.w->cmdUndoClear->isEnabled());
    QVERIFY(!f.w->cmdUndoFill->isEnabled());
    QVERIFY(!f.m.Dirty);
}

void TestGenerate::previewShowsEachBoardsDealerAndVulnerability() {
    Fixture f;
    f.m.AutoMakeable = false;
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) { SetBoards(g, 1, 4); };
    driver.answers = {"Yes", "Yes", "Yes", "Yes"};
    // The board shown before had an auction: no preview shows it.
    f.m.nBids = 4;
    f.m.Bids[1] = "1NT";
    f.m.Bids[2] = f.m.Bids[3] = f.m.Bids[4] = "Pass";
    f.w->GetContract();
    f.w->Display(false);
    QVERIFY(!f.w->lblContract->text().isEmpty());
    QList<int> markers, dealers;
    QStringList bars;  // North and East bars: R red, G green
    QStringList contracts;
    driver.onPreview = [&] {
        contracts << f.w->lblContract->text() + QString::number(f.m.nBids);
        markers << MarkerShown(*f.w);
        dealers << f.m.Dealer;
        bars << QString(BarIsRed(*f.w, North) ? "R" : "G") + (BarIsRed(*f.w, East) ? "R" : "G");
    };
    f.w->cmdGenerate->click();
    QVERIFY(f.prompter.unexpected.isEmpty());
    QCOMPARE(markers, (QList<int>{North, East, South, West}));
    QCOMPARE(dealers, (QList<int>{North, East, South, West}));
    QCOMPARE(bars, (QStringList{"GG", "RG", "GR", "RR"}));
    QCOMPARE(contracts, (QStringList{"0", "0", "0", "0"}));
}

// Unsaved changes of the board shown are asked about before the run touches anything.
void TestGenerate::unsavedChangesAreAskedAboutFirst() {
    Fixture f;
    f.m.AutoMakeable = false;
    f.w->cmdRandom->click();
    QVERIFY(f.m.Dirty);
    const auto changed = f.m.Hands;
    auto setUp = [](frmGenerate& g) {
        SetBoards(g, 1, 3);
        g.chkPreview->setChecked(false);
    };
    {
        f.prompter.Expect("Do you want to save changes to board 1", Answer::Cancel);
        DialogDriver driver;
        driver.setUp = setUp;
        f.w->cmdGenerate->click();
        QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
                 qPrintable(f.prompter.unexpected.join("|")));
        QVERIFY(!QFile::exists(f.Path(1)));
        QVERIFY(!QFile::exists(f.Path(2)));
        QVERIFY(f.m.Dirty);
        QCOMPARE(f.m.Hands, changed);
    }
    {
        // Yes saves the board; the run then asks before replacing it.
        f.prompter.Expect("Do you want to save changes to board 1", Answer::Yes);
        f.prompter.Expect("You will overwrite existing boards", Answer::No);
        DialogDriver driver;
        driver.setUp = setUp;
        f.w->cmdGenerate->click();
        QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
                 qPrintable(f.prompter.unexpected.join("|")));
        QCOMPARE(f.Read(1).Hands, changed);
        QVERIFY(!QFile::exists(f.Path(2)));
    }
}

// North 30 points or more with ten spades or more: at most 22 points fit. The dialog says so
// and nothing is generated.
void TestGenerate::constraintsNoHandCanMeetAreRefused() {
    Fixture f;
    WriteBytes(f.Path(1), OneSuitEachBoardFile());
    const QByteArray old = ReadBytes(f.Path(1));
    f.prompter.Expect("Cannot have 30 points with the distribution for hand 1: it can hold at most 22",
                      Answer::OK);
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        g.optnGen[0]->click();
        g.cmbMinCards[Spades]->setCurrentIndex(10);
        g.cmbMinPoints[0]->setCurrentIndex(30);
        g.chkPreview->setChecked(false);
    };
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(f.m.DialogCancelled);
    QCOMPARE(ReadBytes(f.Path(1)), old);
    QVERIFY(!QFile::exists(f.Path(2)));
}

// 37 points can be dealt (all the aces, kings and queens and one jack), but few attempts draw
// them; a board whose eleven attempts all failed is saved as the last one left it. One message
// at the end names those boards, and they are exactly the boards where North lacks 37 points.
// A long list is begun in the message and given whole in its details.
// North nine spades and no points, South four spades and no points: all thirteen spades, and
// with them their ten points, lie in these two hands. Refused before any board is made.
void TestGenerate::honoursTheTwoHandsMustShareAreRefused() {
    Fixture f;
    WriteBytes(f.Path(1), OneSuitEachBoardFile());
    const QByteArray old = ReadBytes(f.Path(1));
    f.prompter.Expect("Hands 1 and 2 must hold at least 10 points between them with these suit "
                      "lengths, but at most 0 are allowed",
                      Answer::OK);
    DialogDriver driver;
    driver.setUp = [](frmGenerate& g) {
        g.optnGen[1]->click();
        g.optSpecify[0]->click();
        g.optSuit[0][North]->click();
        g.optSuit[1][South]->click();
        for (const auto& [h, spades] : {std::pair{0, 9}, std::pair{1, 4}}) {
            g.cmbMaxCards[4 * h + Spades]->setCurrentIndex(spades);
            g.cmbMinCards[4 * h + Spades]->setCurrentIndex(spades);
            g.cmbMinPoints[h]->setCurrentIndex(0);
            g.cmbMaxPoints[h]->setCurrentIndex(0);
        }
        g.chkPreview->setChecked(false);
    };
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(f.m.DialogCancelled);
    QCOMPARE(f.m.GenSeat, (std::array<int, 2>{North, South}));
    QCOMPARE(ReadBytes(f.Path(1)), old);
    QVERIFY(!QFile::exists(f.Path(2)));
}

void TestGenerate::boardsThatMissTheConstraintsAreNamed_data() {
    QTest::addColumn<int>("boards");
    QTest::newRow("a few") << 40;
    QTest::newRow("more than the message lists") << 300;
}

void TestGenerate::boardsThatMissTheConstraintsAreNamed() {
    QFETCH(int, boards);
    Fixture f;
    f.m.AutoMakeable = false;
    f.prompter.Expect("do not meet the constraints: ", Answer::OK);
    DialogDriver driver;
    driver.setUp = [boards](frmGenerate& g) {
        g.optnGen[0]->click();
        g.cmbMinPoints[0]->setCurrentIndex(37);
        SetBoards(g, 1, boards);
        g.chkPreview->setChecked(false);
    };
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    QStringList missing;
    for (int board = 1; board <= boards; ++board) {
        int points = 0;
        const BoardData b = f.Read(board);
        for (const QString& suit : b.Hands[North])
            for (const QString& rank : suit.split(' ', Qt::SkipEmptyParts))
                points += rank == "A" ? 4 : rank == "K" ? 3 : rank == "Q" ? 2 : rank == "J" ? 1 : 0;
        if (points != 37) missing << QString::number(board);
    }
    QVERIFY(!missing.isEmpty());
    QVERIFY(missing.size() < boards);
    if (missing.size() <= 50) {
        QCOMPARE(f.prompter.shown.last(), QString("%1 boards do not meet the constraints: %2")
                                              .arg(missing.size())
                                              .arg(missing.join(", ")));
        QVERIFY(f.prompter.details.last().isEmpty());
    } else {
        QCOMPARE(f.prompter.shown.last(), QString("%1 boards do not meet the constraints: %2, ...")
                                              .arg(missing.size())
                                              .arg(missing.mid(0, 50).join(", ")));
        QCOMPARE(f.prompter.details.last(),
                 "Boards that do not meet the constraints:\r\n" + missing.join(", "));
    }
    // The message comes once the run is over and the first board is back on the table.
    QCOMPARE(f.m.BoardNo, 1);
}

// One hand or two, suit lengths or hand types with or without options: the dialog's parts keep
// their places and sizes, and so does the dialog.
void TestGenerate::dialogKeepsItsLayoutForEveryChoice() {
    Fixture f;
    frmGenerate g(f.w.get(), f.m, f.prompter, f.errors);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto places = [&g] {
        QList<QRect> r{QRect(QPoint(), g.size()), g.Frame2->geometry(), g.Frame3->geometry(),
                       g.Frame5->geometry(), g.Frame1[0]->geometry(), g.Frame1[1]->geometry()};
        return r;
    };
    QApplication::processEvents();
    const QList<QRect> first = places();
    auto tick = [](QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    auto same = [&](const char* what) {
        QApplication::processEvents();
        QVERIFY2(places() == first, what);
    };
    tick(g.optnGen[0]);
    QVERIFY(!g.Frame1[1]->isVisible());
    same("one hand");
    tick(g.optnGen[1]);
    for (int h = 0; h < 2; ++h) tick(g.optType[size_t(h)][1]);
    same("hand types");
    for (int type = 0; type < g.cmbHandType[0]->count(); ++type) {
        for (int h = 0; h < 2; ++h) g.cmbHandType[size_t(h)]->setCurrentIndex(type);
        same(qPrintable(g.cmbHandType[0]->currentText()));
    }
    tick(g.optType[0][0]);
    same("suit lengths and a hand type");
}

QTEST_MAIN(TestGenerate)
#include "tst_Generate.moc"
