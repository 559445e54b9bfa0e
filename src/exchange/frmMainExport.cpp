// Export of a range of boards as PBN, DLM or LIN: the File menu command, the range check and the
// export run the three writers share.
//
// The file is built in memory and written in one step when the run ends, so an existing
// file is only ever replaced by a complete one. A cancelled run still writes the boards it
// handled before the cancel (a well-formed file of those boards).
#include "shell/frmMain.h"

#include "exchange/DlmFile.h"
#include "exchange/LinWriter.h"
#include "exchange/LongRun.h"
#include "exchange/PbnWriter.h"
#include "exchange/frmExport.h"
#include "play/Analysis.h"
#include "play/RunTables.h"
#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/SafeFile.h"
#include "shell/modStartUp.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

#include <memory>

namespace brinvale {

namespace {

// What one run collects: the boards it could not write and whether the file reached the disk.
struct ExportOutcome {
    QList<int> incomplete;
    bool written = false;
    bool diskFull = false;
};

// With automatic analysis, the complete boards of the range that have no table are solved ahead
// in batches off the window's thread while the run goes on; the analysis of each board read
// (LoadHandBasic) then takes its table in board order. After Cancel no further batch starts.
std::unique_ptr<RunTables> SolveMissingTablesAhead(frmMain& w) {
    ModBrinvale& m = w.m;
    if (!m.AutoMakeable) return nullptr;
    auto tables = std::make_unique<RunTables>(
        w.services.solver, [] { QCoreApplication::processEvents(); },
        [&w] { return w.CancelRequested; });
    for (int b = m.ExportFrom; b <= m.ExportTo; ++b) {
        BoardData board;
        CardCount count;
        if (ReadBoardFileBasic(BoardFilePath(m.LibraryFolder, b), m.RankName, board, count) ==
                BoardRead::Read &&
            count.complete && board.MakeableValid != 1)
            tables->Queue(BuildDealText(board.Hands).deal);
    }
    tables->Release();
    return tables;
}

// Steps 1..10 of every export around `boards`, which visits the range and returns the file's
// bytes. Nothing is opened when a board of the range has no file. `leftOut`, when not empty,
// names boards of the range the format could not hold; it is shown before the closing message.
void RunExport(frmMain& w, const std::function<QByteArray(QList<int>& incomplete)>& boards,
               const QString& leftOut = {}) {
    ModBrinvale& m = w.m;
    if (!w.CheckRange()) return;
    Prompter& prompter = w.services.prompter;
    const QString path = m.ExportFile;
    // A file its owner may not write is never replaced, as for the board files; a link or a
    // folder of that name is never written through. Refused before any board is visited.
    if (const QString refused = ExportTargetRefused(path); !refused.isEmpty()) {
        prompter.Message(refused, Buttons::OK);
        return;
    }
    ExportOutcome outcome;
    FileWrite result = FileWrite::Failed;
    int error = 0;
    const int shown = m.BoardNo;
    QString solverNotice;
    {
        frmMain::ProgressRun run(w);
        w.SaveInParallel();  // the boards given their tables are written back side by side
        const std::unique_ptr<RunTables> tables = SolveMissingTablesAhead(w);
        w.RunSolver = tables.get();
        const auto ownSolver = qScopeGuard([&w] { w.RunSolver = nullptr; });
        const QByteArray bytes = boards(outcome.incomplete);
        if (tables) solverNotice = tables->Notice();
        result = WriteWholeFile(path, bytes, &error);
        outcome.written = result == FileWrite::Written;
    }
    if (!solverNotice.isEmpty()) prompter.Message(solverNotice, Buttons::OK);
    std::sort(outcome.incomplete.begin(), outcome.incomplete.end());
    if (!outcome.incomplete.isEmpty())
        prompter.Message(IncompleteBoardsMessage(outcome.incomplete), Buttons::OK);
    if (outcome.written && !leftOut.isEmpty()) prompter.Message(leftOut, Buttons::OK);
    // The board on the table comes back from its file: unsaved changes to it are gone.
    w.ShowBoardAgain(shown);
    if (!outcome.written && IsDiskFullError(error))
        w.ReportDiskFull(path);
    else if (!outcome.written)
        prompter.Message(ExportNotWrittenMessage(path, result), Buttons::OK);
    else if (w.CancelRequested)
        prompter.Message("Export cancelled", Buttons::OK);
    else if (outcome.incomplete.isEmpty())
        prompter.Message("File " + m.ExportFile + " created", Buttons::OK);
}

const QString kExporting = "Exporting board ";

// The PBN and LIN order for one board: read it, then the progress step. The event-loop turn may
// run handlers that rebuild the shared deal from the table (the layout pass does), so the board
// as read is put back after it.
enum class Visit { Complete, Incomplete, Cancelled };
Visit ReadThenStep(frmMain& w) {
    ModBrinvale& m = w.m;
    const bool read = w.LoadHandBasic();
    const bool complete = read && m.AllComplete;
    const BoardData board = BoardFromState(m);
    if (!w.ProgressStep(kExporting, m.BoardNo)) return Visit::Cancelled;
    BoardToState(board, m);
    m.AllComplete = complete;
    return complete ? Visit::Complete : Visit::Incomplete;
}

}  // namespace

void frmMain::SetUpExport() {
    mnuExport = new QAction("Export to pbn, dlm or lin", this);
    mnuExport->setObjectName("mnuExport");
    // Right after the import command when there is one.
    QAction* before = nullptr;
    const QList<QAction*> entries = mnuFile->actions();
    const qsizetype at = mnuImport ? entries.indexOf(mnuImport) : -1;
    if (at >= 0 && at + 1 < entries.size()) before = entries[at + 1];
    mnuFile->insertAction(before, mnuExport);
    connect(mnuExport, &QAction::triggered, this, [this] { Guard([&] { mnuExport_Click(); }); });
}

bool frmMain::CheckRange() {
    const QList<int> missing = MissingBoards(m.LibraryFolder, m.ExportFrom, m.ExportTo);
    if (missing.isEmpty()) return true;
    services.prompter.Message(MissingBoardsMessage(missing), Buttons::OK);
    return false;
}

void frmMain::mnuExport_Click() {
    Prompter& prompter = services.prompter;
    if (m.nBoardFiles == 0) {
        prompter.Message("There are no hands to export", Buttons::OK);
        return;
    }
    CountHands();
    {
        frmExport dialog(this, m, prompter, services.errors);
        dialog.exec();
    }
    if (m.ExportTo == 0) return;
    if (!CheckRange()) return;

    // The save dialog starts from the name of its last use (shared with the import), with the
    // chosen type's extension in place of the old one; before any use, in the start folder.
    QString name = DialogFileName;
    if (name.isEmpty())
        name = StartFolder();
    else if (name.size() > 3 && name.right(3) != m.ExportType)
        name = name.left(name.size() - 3) + m.ExportType;
    const QString filter = "Hand Records (*." + m.ExportType + ")";
    QString path = prompter.SaveFile("Export", name, filter);
    if (path.isEmpty()) {
        m.ExportFile.clear();
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) path += "." + m.ExportType;  // the default extension
    DialogFileName = path;
    m.ExportFile = path;

    // The file name decides the format, not the option chosen in the dialog.
    const QString type = path.right(3).toLower();
    if (type != "pbn" && type != "dlm" && type != "lin") {
        prompter.Message("The file must be of type pbn, dlm or lin", Buttons::OK);
        return;
    }
    // The run ends by loading the board shown again from its file: unsaved changes to it are
    // asked about first. A DLM range that starts beyond what the format holds has no run.
    const bool runs = type != "dlm" || m.ExportFrom <= DlmLastBoard;
    if (runs && CheckSaveChanges() == "Cancel") return;
    if (type == "pbn")
        WritePBN();
    else if (type == "dlm")
        WriteDLM();
    else
        WriteLin();
}

void frmMain::WritePBN() {
    const ProgramVersion version;
    PbnExportOptions options;
    options.bids = m.PBNBids;
    options.shark = m.PBNShark;
    options.description = PbnDescription(version.major, version.minor, m.LibraryName);
    RunExport(*this, [&](QList<int>& incomplete) {
        PbnWriter writer(options);
        for (m.BoardNo = m.ExportFrom; m.BoardNo <= m.ExportTo; ++m.BoardNo) {
            const Visit visit = ReadThenStep(*this);
            if (visit == Visit::Cancelled) break;  // this board gets nothing
            if (visit == Visit::Complete)
                writer.AddBoard(m.BoardNo, m);
            else {
                incomplete << m.BoardNo;
                writer.AddIncomplete();
            }
        }
        return writer.Finish();
    });
}

void frmMain::WriteLin() {
    RunExport(*this, [&](QList<int>& incomplete) {
        LinWriter writer;
        for (m.BoardNo = m.ExportFrom; m.BoardNo <= m.ExportTo; ++m.BoardNo) {
            const Visit visit = ReadThenStep(*this);
            if (visit == Visit::Cancelled) break;
            if (visit == Visit::Complete)
                writer.AddBoard(m.BoardNo, m);
            else
                incomplete << m.BoardNo;
        }
        return writer.Finish();
    });
}

void frmMain::WriteDLM() {
    const QString leftOut = DlmUnwrittenMessage(m.ExportFrom, m.ExportTo);
    if (m.ExportFrom > DlmLastBoard) {
        // Not one board of the range fits: no file of filler deals is written.
        services.prompter.Message(leftOut, Buttons::OK);
        return;
    }
    RunExport(*this, [&](QList<int>& incomplete) {
        return BuildDlmFile(m.ExportFrom, m.ExportTo, m.RankName, [&](int board) {
            DlmVisit visit;
            m.BoardNo = board;
            if (!ProgressStep(kExporting, board)) {
                visit.kind = DlmVisit::Cancelled;
                return visit;
            }
            if (LoadHandBasic() && m.AllComplete) {
                visit.kind = DlmVisit::Complete;
                visit.hands = m.Hands;
            } else {
                incomplete << board;
            }
            return visit;
        });
    }, leftOut);
}

}  // namespace brinvale
