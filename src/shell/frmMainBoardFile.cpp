// Board files and settings of the main window: LoadHand puts a board file on the table,
// LoadHandBasic reads one into the shared state only (the exporters), SaveHand writes the board
// shown. The file layout and the checks live in BoardFile.cpp.
#include "shell/frmMain.h"

#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/Settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace brinvale {

namespace {

enum class SaveKind {
    User,     // a save the user asked for, or a long run's
    Rewrite,  // the load's rewrite with a table computed: nobody asked for it
};

// Writes `board` as board BoardNo. Refuses what the file cannot hold (more than 100 calls, a
// board number outside 1..999) before anything is touched; the write replaces the old file only
// once the new one is complete.
void SaveBoard(frmMain& w, const BoardData& board, int Buttons, SaveKind kind = SaveKind::User) {
    ModBrinvale& m = w.m;
    Prompter& prompter = w.services.prompter;
    const QString problem = BoardSaveProblem(board, m.BoardNo);
    if (!problem.isEmpty()) RaiseError(Err::Subscript, problem);

    const QString path = BoardFilePath(m.LibraryFolder, m.BoardNo);
    const bool quiet = kind == SaveKind::Rewrite;
    // A run that found the disk full writes nothing more.
    if (w.LongRunActive && w.RunDiskFull) return;
    // Another window may have saved this board since it was shown here: a single save asks
    // before it replaces that. Long runs ask their own one question before they start.
    bool overwriteAsked = false;
    if (!quiet && !w.LongRunActive && path == w.LoadedPath && StampOf(path) != w.LoadedStamp) {
        if (prompter.Message(ChangedOutsideQuestion(m.BoardNo), Buttons::YesNo) != Answer::Yes)
            return;
        overwriteAsked = true;
    }
    if (FileExists(path) && m.Dirty) {
        if (!overwriteAsked) {
            const Answer a = prompter.Message(OverwriteQuestion(m.BoardNo),
                                              ButtonsFromCode(Buttons), OverwriteTitle);
            if (a == Answer::No) return;
        }
        if (IsReadOnlyFile(path)) {
            prompter.Message(ReadOnlyMessage(path), Buttons::OK);
            return;
        }
    }
    if (w.SavingInParallel()) {
        // The run's writers report the result and count the board.
        w.QueueSave(m.BoardNo, path, BoardFileBytes(board), quiet);
        m.Dirty = false;
        w.UpdateCommands();
        return;
    }
    int error = 0;
    switch (WriteBoardFile(path, BoardFileBytes(board), &error)) {
    case BoardWrite::Written: break;
    case BoardWrite::AccessDenied:
        if (!quiet) prompter.Message(CannotWriteMessage(path), Buttons::OK);
        return;
    case BoardWrite::Failed:
        if (error != Err::DiskFull) RaiseError(error);
        if (!quiet) w.ReportDiskFull(path);
        return;
    }
    if (path == w.LoadedPath) w.LoadedStamp = StampOf(path);
    m.Dirty = false;
    w.UpdateCommands();
    if (w.longRun_)
        w.CountSavedBoard(m.BoardNo);
    else
        w.CountHands();
}

// A board whose file has no table: with automatic analysis the table is computed and the file
// written again at once. What is written is the file's own board with the new table: an auction
// put in Bids from elsewhere (a player's imported auction) is never saved into the file.
// Only a table really computed is written; the rewrite is no save of the user's, so a file that
// cannot take it (read only, a full disk) is left as it is without a word (the table is still
// shown).
void AnalyseAndRewrite(frmMain& w, const BoardData& fromFile) {
    ModBrinvale& m = w.m;
    // The load's layout pass may have computed it already.
    if (m.MakeableValid != 1) w.Guard([&] { w.GetDDS(false); });
    m.Dirty = false;
    if (m.MakeableValid != 1) return;
    if (IsReadOnlyFile(BoardFilePath(m.LibraryFolder, m.BoardNo))) {
        w.UpdateCommands();
        return;
    }
    w.Guard([&] { SaveBoard(w, BoardWithNewTable(fromFile, m), 4, SaveKind::Rewrite); });
    m.Dirty = false;
    w.UpdateCommands();
}

}  // namespace

void frmMain::SetUpBoardFile() {}

void frmMain::GetSettings() { brinvale::GetSettings(m, services.settings, services.errors); }

bool frmMain::LoadHand() {
    bool loaded = false;
    Guard([&] {
        // The previous board's traveller goes first, whether or not this board has a file.
        fraTraveller->hide();
        m.nBids = 0;
        m.Contract.clear();
        lblContract->setText("");

        const QString path = BoardFilePath(m.LibraryFolder, m.BoardNo);
        // Taken before the read: a file replaced in between then counts as changed at the save.
        LoadedPath = path;
        LoadedStamp = StampOf(path);
        BoardData board;
        const BoardRead read = ReadBoardFile(path, board);
        if (read != BoardRead::Unreadable) UnreadableNamed.clear();
        if (read != BoardRead::Read) {
            // No file, or one that cannot be read: the empty table. The file is read whole before
            // anything changes, so a damaged one never leaves part of itself beside the previous
            // board, and with nothing marked changed no save is offered over it.
            m.PlayMode = false;
            Guard([&] { ClearAll(); });
            m.Dirty = false;
            UpdateCommands();
            fraStats->hide();
            // One showing of a board may load it more than once (the board list, then the size
            // list, then the library list at start-up): it is named once.
            if (read == BoardRead::Unreadable && UnreadableNamed != path) {
                UnreadableNamed = path;
                services.prompter.Message(CantReadMessage(path), Buttons::OK);
            }
            return;
        }

        m.Dirty = false;
        m.Hands = board.Hands;
        const auto frames = CardFrames(board, m.RankName);
        PutCards(frames);
        m.nBids = board.nBids;
        m.Bids = board.Bids;
        // The board's own table from the start: the layout pass of an imported result draws the
        // table, and with the previous board's state it would compute one and mark it changed.
        m.MakeableValid = board.MakeableValid;
        if (board.MakeableValid == 1) m.Makeable = board.Makeable;

        if (LinLoaded) {
            bool noNames = false, played = false;
            Guard([&] { ReadLinBidding(m.SelectedLinName, noNames, played); });
        }
        if (!(LinLoaded && LinPlayerFound)) Guard([&] { GetContract(); });
        lblContract->setVisible(m.nBids >= 1);
        if (LinLoaded && LinPlayerFound) {
            // The caption of the imported result (contract and over/under, score, points); then
            // the layout pass runs at once.
            Guard([&] { ShowResultCaption(); });
            Guard([&] { timResize_Timer(); });
        }

        if (board.MakeableValid != 1 && m.AutoMakeable) AnalyseAndRewrite(*this, board);
        fraMakeable->setVisible(m.MakeableValid == 1 && m.ShowMakeable);

        Guard([&] { Display(false); });
        Guard([&] { DisplayStats(); });
        // A board just loaded has no changes, whatever the load computed on the way.
        m.Dirty = false;
        UpdateCommands();
        loaded = true;
    });
    return loaded;
}

bool frmMain::LoadHandBasic() {
    bool loaded = false;
    Guard([&] {
        const QString path = BoardFilePath(m.LibraryFolder, m.BoardNo);
        BoardData board;
        CardCount count;
        const BoardRead read = ReadBoardFileBasic(path, m.RankName, board, count);
        if (read == BoardRead::Missing) return;
        if (read == BoardRead::Unreadable) {
            // Nothing of the previous board may pass for this one: the shared deal is empty.
            BoardToState(BoardData{}, m);
            m.nCards = {};
            m.AllComplete = false;
            m.Dirty = false;
            services.prompter.Message(CantReadMessage(path), Buttons::OK);
            return;
        }
        BoardToState(board, m);
        m.nCards = count.nCards;
        m.AllComplete = count.complete;
        if (board.MakeableValid != 1 && m.AllComplete && m.AutoMakeable)
            AnalyseAndRewrite(*this, board);
        loaded = true;
    });
    return loaded;
}

void frmMain::SaveHand(int Buttons) {
    Guard([&] { SaveBoard(*this, BoardFromState(m), Buttons); });
}

bool frmMain::FileExists(const QString& Path) { return brinvale::FileExists(Path); }

void frmMain::ReportDiskFull(const QString& path) {
    if (LongRunActive) {
        if (RunDiskFull) return;
        RunDiskFull = true;
    }
    services.prompter.Message(DiskFullMessage(path), Buttons::OK);
}

}  // namespace brinvale
