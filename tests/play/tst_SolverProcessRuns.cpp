// Long runs of the main window with the program's real solver: libdds in its own process, which
// goes when the run ends, and is started again when it dies in the middle of a run.
#include "editing/frmGenerate.h"
#include "play/Analysis.h"
#include "play/ChildSolver.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/Processes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

const QString kSolverName = QFileInfo(BRINVALE_SOLVER_PROGRAM).fileName();

struct Window {
    QTemporaryDir dir;
    ModBrinvale m;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    ChildSolver solver{BRINVALE_SOLVER_PROGRAM};
    Mt19937Random random{20270101};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;

    Window() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "True");
        QDir(dir.path()).mkpath("Club");
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }

    // Generates boards 1..last with analysis and no preview, through the Generate dialog;
    // `during` runs at every turn of the event loop meanwhile.
    void Generate(int last, const std::function<void()>& during = {}) {
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* g = qobject_cast<frmGenerate*>(QApplication::activeModalWidget())) {
                g->cmbBoards[0]->setCurrentIndex(0);
                g->cmbBoards[1]->setCurrentIndex(last - 1);
                g->chkPreview->setChecked(false);
                g->cmdGo->click();
                if (g->isVisible()) g->cmdCancel->click();  // a failed check: do not hang
            } else if (during) {
                during();
            }
        });
        answer.start();
        w->cmdGenerate->click();
    }

    // Every board 1..last holds the table a single-deal call gives for its deal.
    void ExpectSingleDealTables(int last) {
        ChildSolver reference(BRINVALE_SOLVER_PROGRAM);
        for (int n = 1; n <= last; ++n) {
            BoardData b;
            QCOMPARE(ReadBoardFile(BoardFilePath(dir.path() + "/Club/", n), b), BoardRead::Read);
            QVERIFY2(b.MakeableValid == 1, qPrintable(QString("board %1 has no table").arg(n)));
            DdTable single{};
            QVERIFY(reference.Solve(BuildDealText(b.Hands).deal, single).ok);
            QVERIFY2(b.Makeable == single, qPrintable(QString("board %1").arg(n)));
        }
    }
};

bool SolverProcessesGoWithin(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (ChildProcesses(kSolverName).empty()) return true;
        QTest::qWait(20);
    }
    return ChildProcesses(kSolverName).empty();
}

}  // namespace

class TestSolverProcessRuns : public QObject {
    Q_OBJECT
private slots:
    void generationSolvesOutsideTheWindowsProcess();
    void aSolverProcessDyingInARunIsStartedAgainWithOneMessage();
};

void TestSolverProcessRuns::generationSolvesOutsideTheWindowsProcess() {
    Window f;
    QVERIFY(!LibraryLoaded("libdds"));
    bool solverSeen = false;
    f.Generate(45, [&] { solverSeen = solverSeen || !ChildProcesses(kSolverName).empty(); });
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(solverSeen);
    QVERIFY(!LibraryLoaded("libdds"));
    // Its tables go with it once the run is over.
    QVERIFY(SolverProcessesGoWithin(3000));
    f.ExpectSingleDealTables(45);
}

void TestSolverProcessRuns::aSolverProcessDyingInARunIsStartedAgainWithOneMessage() {
    Window f;
    f.prompter.Expect(SolverRestartedText, Answer::OK);
    bool killed = false;
    f.Generate(50, [&] {
        if (killed) return;
        const std::vector<pid_t> solvers = ChildProcesses(kSolverName);
        if (solvers.empty()) return;
        ::kill(solvers[0], SIGKILL);
        killed = true;
    });
    QVERIFY(killed);
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    f.ExpectSingleDealTables(50);
}

QTEST_MAIN(TestSolverProcessRuns)
#include "tst_SolverProcessRuns.moc"
