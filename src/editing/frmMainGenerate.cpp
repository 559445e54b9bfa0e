// Generation of boards on the main window: the Generate button runs the constraints dialog and
// then fills the chosen range of boards with generated deals, each either offered in the preview
// or saved at once under the progress panel.
#include "shell/frmMain.h"

#include "editing/Generator.h"
#include "editing/frmGenerate.h"
#include "editing/frmPreview.h"
#include "play/Analysis.h"
#include "play/RunTables.h"
#include "shell/BoardFile.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <QMenuBar>
#include <QPointer>

#include <deque>

namespace brinvale {

void frmMain::SetUpGenerate() {
    cmdGenerate->setObjectName("cmdGenerate");
    connect(cmdGenerate, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdGenerate_Click(); }); });
}

bool frmMain::GenerateDeal() {
    const GeneratedDeal deal = brinvale::GenerateDeal(m, services.random);
    if (m.PreviewEach) FollowCardFrames();
    return deal.MetConstraints();
}

namespace {

// Holds the commands of the main window off while a run with preview goes on (the dialogs are
// modal, but the run turns the event loop between boards): the run is a long run of the window.
class CommandsHeldOff {
public:
    explicit CommandsHeldOff(frmMain& w) : w_(w) { w_.EnterLongRun(); }
    ~CommandsHeldOff() {
        try {
            w_.LeaveLongRun();
        } catch (...) {
        }
    }
    CommandsHeldOff(const CommandsHeldOff&) = delete;
    CommandsHeldOff& operator=(const CommandsHeldOff&) = delete;

private:
    frmMain& w_;
};

}  // namespace

// Each deal is shown on the table and offered until it is accepted; Cancel drops the deal shown.
void frmMain::GenerateWithPreview(int first, int last, QList<int>& missed) {
    const CommandsHeldOff held(*this);
    for (m.BoardNo = first; m.BoardNo <= last; ++m.BoardNo) {
        lblProgress->setText(GeneratingBoardText(m.BoardNo));
        repaint();
        QCoreApplication::processEvents();
        if (RunStopped()) return;
        m.Dealer = DealerOf(m.BoardNo);
        bool met = true;
        do {
            met = GenerateDeal();
            m.MakeableValid = 0;
            if (m.AutoMakeable) GetDDS(false);
            // The board list shows the board's number, dealer and vulnerability (also when it
            // already showed the board); its file is not read.
            m.SuppressLoad = true;
            m.Dirty = false;
            ShowBoardAgain(m.BoardNo);
            m.SuppressLoad = false;
            // The deal is offered as it will be saved: without the auction of the board shown
            // before.
            m.nBids = 0;
            GetContract();
            Display(false);
            DisplayStats();
            const QPoint centre = fraHands[CentreFrame]->mapToGlobal(
                QPoint(fraHands[CentreFrame]->width() / 2, 0));
            const int top = mapToGlobal(QPoint(0, 0)).y() + Px(4215);
            frmPreview preview(this, m, centre.x(), top);
            preview.exec();
            if (m.PreviewAnswer == "Cancel") return;
        } while (m.PreviewAnswer != "Yes");
        m.nBids = 0;
        m.Dirty = false;
        SaveHand(4);
        if (!met) missed << m.BoardNo;
    }
}

// The deals are saved one after another under the progress panel. With automatic analysis they
// are solved in batches over all cores off the window's thread: while one batch is solved the
// next is dealt, then the boards of the first are saved as their tables come; the event loop
// turns while the window waits. Cancel ends the run at once: the boards whose tables had come
// are saved, those of the batch still being solved are not. The boards saved whose deal missed
// the constraints go to `missed`, in board order.
void frmMain::GenerateWithoutPreview(int first, int last, QList<int>& missed) {
    const ProgressRun progress(*this);
    SaveInParallel();
    struct Dealt {
        int n;
        BoardData board;
        bool met;     // the deal meets the constraints
        size_t deal;  // its place among the tables
    };
    auto save = [&](const Dealt& d) {
        m.BoardNo = d.n;
        m.Dealer = DealerOf(d.n);
        BoardToState(d.board, m);
        m.Dirty = false;
        SaveHand(4);
        if (!d.met) missed << d.n;
    };
    auto deal = [&](int n) {
        m.BoardNo = n;
        m.Dealer = DealerOf(n);
        const bool met = GenerateDeal();
        m.MakeableValid = 0;
        m.nBids = 0;
        return Dealt{n, BoardFromState(m), met, 0};
    };
    if (!m.AutoMakeable) {
        for (int n = first; n <= last; ++n) {
            m.BoardNo = n;
            if (!ProgressStep("Generating board ", n)) break;
            save(deal(n));
        }
        return;
    }

    RunTables tables(
        services.solver, [] { QCoreApplication::processEvents(); },
        [this] { return RunStopped(); });
    std::deque<Dealt> unsaved;
    // Saves the first `count` boards not yet saved, each as its table comes. A board whose
    // table never came because the run was stopped is not saved; one the solver failed on is
    // saved without a table.
    auto saveSolved = [&](size_t count) {
        for (; count > 0 && !unsaved.empty(); --count) {
            Dealt& d = unsaved.front();
            DdTable table{};
            if (tables.Take(d.deal, table).ok) {
                d.board.Makeable = table;
                d.board.MakeableValid = 1;
            } else if (!tables.Ready(d.deal)) {
                return;
            }
            save(d);
            unsaved.pop_front();
        }
    };
    bool stopped = false;
    for (int n = first; n <= last && !stopped;) {
        // The batch dealt before this one is being solved meanwhile.
        const size_t before = unsaved.size();
        for (size_t k = RunTables::MaxBatch; k > 0 && n <= last; --k, ++n) {
            m.BoardNo = n;
            if (!ProgressStep("Generating board ", n)) {
                stopped = true;
                break;
            }
            Dealt d = deal(n);
            d.deal = tables.Queue(BuildDealText(d.board.Hands).deal);
            unsaved.push_back(std::move(d));
        }
        tables.Release();
        saveSolved(before);
    }
    saveSolved(unsaved.size());
    // The solver had to be started again: the user learns why the run slowed down.
    if (!tables.Notice().isEmpty()) services.prompter.Message(tables.Notice(), Buttons::OK);
}

void frmMain::cmdGenerate_Click() {
    {
        frmGenerate dialog(this, m, services.prompter, services.errors);
        dialog.exec();
    }
    if (m.DialogCancelled) return;
    const int first = m.BoardRange[0];
    const int last = m.BoardRange[1];
    // The run leaves the board shown, like any other change of board. Asked before the
    // overwrite question, so that a board saved here counts among the files to be replaced.
    if (CheckSaveChanges() == "Cancel") return;
    if (FirstExistingBoard(m.LibraryFolder, first, last) != 0 &&
        services.prompter.Message(OverwriteBoardsQuestion(m.LibraryName), Buttons::YesNo) !=
            Answer::Yes)
        return;

    if (last > m.MaxBoard) {
        {
            const QSignalBlocker quiet(cmbBoard);
            cmbBoard->clear();
            for (int n = 1; n <= last; ++n) cmbBoard->addItem(QString::number(n));
        }
        m.MaxBoard = last;
        // The size list's handler refills the board list, reselects the board on the table
        // (asking to save its changes) and recounts the library.
        SelectMaxBoardEntry(m.MaxBoard - 1);
    }

    m.PreviewAnswer = "Yes";
    m.Dirty = false;
    CancelRequested = false;
    QList<int> missed;
    if (m.PreviewEach)
        GenerateWithPreview(first, last, missed);
    else
        GenerateWithoutPreview(first, last, missed);

    // The deal a cancelled preview showed is dropped, not offered for saving.
    m.Dirty = false;
    fraProgress->hide();
    fraHands[CentreFrame]->show();
    fraTableInfo->show();
    // The first board as its file holds it, as a choice in the board list shows it.
    ShowBoardAgain(first);
    CountHands();
    DisplayStats();
    // A hand whose attempts all failed is saved as the last one left it: the run says which.
    if (!missed.isEmpty())
        services.prompter.MessageWithDetails(MissedConstraintsMessage(missed),
                                             MissedConstraintsDetails(missed));
}

}  // namespace brinvale
