// Importing hand records into the current library: the menu command and its open dialog, and
// the PBN and DLM readers of the main window. The files are parsed by PbnReader and DlmFile;
// here each board is put into the shared deal and saved through SaveHand, one board per turn of
// the event loop (the long-run panel, whose Cancel is taken between boards).
#include "shell/frmMain.h"

#include "exchange/DlmFile.h"
#include "exchange/PbnReader.h"
#include "exchange/ResultsFile.h"
#include "model/TextCodec.h"
#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/SafeFile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <set>
#include <utility>
#include <vector>

namespace brinvale {

namespace {

// The boards an import saves. Their files are written side by side while the import goes on;
// Check waits for the writes and counts each board whose file then holds it: a save that failed
// (and said so) is not counted as imported. A board met twice (a scorer's file has one game per
// table) counts once; the game saved last stays.
class ImportedBoards {
public:
    explicit ImportedBoards(frmMain& w) : w_(w) { w_.SaveInParallel(); }
    // Puts `board` into the shared deal as board `n` and saves it.
    void Save(const BoardData& board, int n) {
        // A board number met again is checked before its file is written once more.
        for (const auto& saved : saved_)
            if (saved.first == n) {
                Check();
                break;
            }
        ModBrinvale& m = w_.m;
        BoardToState(board, m);
        m.BoardNo = n;
        m.Dealer = DealerOf(n);
        m.Dirty = false;
        w_.SaveHand(4);
        saved_.emplace_back(n, board);
    }
    void Check() {
        w_.CollectSaves(true);
        for (const auto& [n, board] : saved_) {
            BoardData back;
            if (ReadBoardFile(BoardFilePath(w_.m.LibraryFolder, n), back) == BoardRead::Read &&
                SameBoardContent(back, board))
                counted_.insert(n);
        }
        saved_.clear();
    }
    // The import's count and range: the distinct boards saved, lowest to highest. Nothing is
    // changed when none was saved.
    void Report(int& count) const {
        count = int(counted_.size());
        if (counted_.empty()) return;
        w_.m.FirstImported = *counted_.begin();
        w_.m.LastImported = *counted_.rbegin();
    }

private:
    frmMain& w_;
    std::vector<std::pair<int, BoardData>> saved_;
    std::set<int> counted_;
};

// An import of deals takes the library's results with it.
void DropResults(frmMain& w) {
    DeleteResultsFile(w.m.LibraryFolder);
    w.LinLoaded = false;
    w.LinPlayerFound = false;
}

// The line as the file has it, then what is wrong with it when that is known.
QString CantReadLine(const QString& line, const QString& reason = {}) {
    return "Can't read this line:\r\n" + line + (reason.isEmpty() ? "" : "\r\n" + reason);
}

}  // namespace

void frmMain::SetUpImport() {
    mnuImport = new QAction("Import from pbn, dlm or xml", this);
    mnuImport->setObjectName("mnuImport");
    mnuFile->addAction(mnuImport);
    connect(mnuImport, &QAction::triggered, this, [this] { Guard([this] { mnuImport_Click(); }); });
}

QString frmMain::ReadHandRecords() {
    // Left to itself the dialog would open in whatever folder the process was started in.
    const QString start = DialogFileName.isEmpty() ? StartFolder() : DialogFileName;
    const QString path = services.prompter.OpenFile(
        "Open", start, "Hand Records (*.pbn *.dlm *.xml *.PBN *.DLM *.XML)");
    if (path.isEmpty()) return {};
    DialogFileName = path;
    return path;
}

void frmMain::mnuImport_Click() {
    Prompter& prompter = services.prompter;
    if (m.nBoardFiles > 0 &&
        prompter.Message("Overwrite existing hands in library " + m.LibraryName + "?",
                         Buttons::YesNo, "Hands already in library") == Answer::No)
        return;

    QString path = ReadHandRecords();
    if (path.isEmpty()) return;
    const QString type = path.right(3).toLower();
    if (type != "dlm" && type != "pbn" && type != "xml") {
        prompter.Message("The file must be of type pbn, dlm or xml", Buttons::OK);
        return;
    }

    // The import ends on another board: unsaved changes to the one shown are asked about first.
    if (CheckSaveChanges() == "Cancel") return;

    // A pipe, a device or a huge file is refused by what is read, never by the size it reports.
    QByteArray bytes;
    const FileRead got = ReadWholeFile(path, MaxHandRecordFileBytes, bytes, Links::Follow);
    if (got == FileRead::Missing) RaiseError(Err::FileNotFound);
    if (got == FileRead::Failed) RaiseError(Err::PathFileAccess);
    const bool readFailed = got != FileRead::Read;

    m.Dirty = false;
    m.nBids = 0;
    int count = 0;
    ImportError = 0;
    if (readFailed) {
        ImportError = Err::DeviceIO;
    } else if (type == "pbn") {
        ReadPBN(bytes, count);
    } else if (type == "dlm") {
        ReadDLM(bytes, count);
    } else {
        QString loaded = path;
        ReadXML(loaded, count);
        path = loaded;
    }

    if (ImportError != 0) {
        prompter.Message("Cannot read the file " + path, Buttons::OK);
        return;
    }
    QString message;
    if (count == 0)
        message = "No hands have";
    else if (count == 1)
        message = "Hand " + QString::number(m.FirstImported) + " has";
    else
        message = QString::number(count) + " hands (" + QString::number(m.FirstImported) + "-" +
                  QString::number(m.LastImported) + ") have";
    prompter.Message(message + " been saved to the library - " + m.LibraryName, Buttons::OK);
    if (count == 0) return;

    m.BoardNo = m.FirstImported;
    FindFiles();
    SetLinVisible();
}

void frmMain::ReadPBN(const QByteArray& FileBytes, int& Count) {
    const PbnFile file = ReadPbnText(DecodeForeignText(FileBytes));
    if (!file.hasLines) return;
    DropResults(*this);

    // The shared deal on the table is put back when nothing was imported.
    const BoardData shown = BoardFromState(m);
    const int rememberedBoard = m.BoardNo;
    const int rememberedDealer = m.Dealer;
    m.FirstImported = 0;
    m.LastImported = 0;
    ImportError = 0;
    {
        ProgressRun run(*this);
        ImportedBoards saved(*this);
        // The game an unreadable line belongs to is dropped; the games before it stay saved.
        const qsizetype games = file.games.size() - (file.unreadable ? 1 : 0);
        for (qsizetype i = 0; i < games; ++i) {
            const PbnGame& game = file.games[i];
            if (game.hasBoardTag && !ProgressStep("Importing board ", game.boardNo)) break;
            if (game.Savable()) saved.Save(game.board, game.boardNo);
        }
        saved.Check();
        if (file.unreadable && !CancelRequested) {
            LastLine = file.unreadableLine;
            services.prompter.Message(CantReadLine(LastLine, file.unreadableReason), Buttons::OK);
        }
        saved.Report(Count);
    }
    if (m.FirstImported != 0) {
        m.BoardNo = m.FirstImported;
    } else {
        BoardToState(shown, m);
        m.BoardNo = rememberedBoard;
        m.Dealer = rememberedDealer;
    }
}

void frmMain::ReadDLM(const QByteArray& FileBytes, int& Count) {
    const QList<DlmStep> steps =
        ReadDlmSteps(SplitAnyLineEnds(DecodeForeignText(FileBytes)), m.RankName);
    const BoardData shown = BoardFromState(m);
    const int rememberedBoard = m.BoardNo;
    const int rememberedDealer = m.Dealer;
    m.FirstImported = 1000;
    m.LastImported = 0;
    ImportError = 0;
    DropResults(*this);
    {
        ProgressRun run(*this);
        ImportedBoards saved(*this);
        for (const DlmStep& step : steps) {
            if (!ProgressStep("Importing board ", step.boardNo)) break;
            if (step.kind == DlmStep::FileError) {
                ImportError = step.error;
                break;
            }
            if (step.kind == DlmStep::BadLine) {
                // The boards saved before the line stay saved, and counted.
                saved.Check();
                LastLine = step.line;
                services.prompter.Message(CantReadLine(LastLine), Buttons::OK);
                break;
            }
            BoardData board;
            board.Hands = step.hands;
            saved.Save(board, step.boardNo);
        }
        saved.Check();
        saved.Report(Count);
        // A file error reports the file alone, whatever was saved before it.
        if (ImportError != 0) Count = 0;
    }
    BoardToState(shown, m);
    m.BoardNo = rememberedBoard;
    m.Dealer = rememberedDealer;
}

}  // namespace brinvale
