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

#include <vector>

namespace brinvale {

namespace {

// Puts `board` into the shared deal as board `n` and saves it. True only when the board file
// now holds it: a save that failed (and said so) is not counted as imported.
bool SaveImported(frmMain& w, const BoardData& board, int n) {
    ModBrinvale& m = w.m;
    BoardToState(board, m);
    m.BoardNo = n;
    m.Dealer = DealerOf(n);
    m.Dirty = false;
    w.SaveHand(4);
    BoardData back;
    return ReadBoardFile(BoardFilePath(m.LibraryFolder, n), back) == BoardRead::Read &&
           SameBoardContent(back, board);
}

// One more board saved: the count, and the first (or lowest) and highest board number.
void CountImported(ModBrinvale& m, int n, int& count, bool lowestFirst) {
    ++count;
    if (m.FirstImported == 0 || (lowestFirst && n < m.FirstImported)) m.FirstImported = n;
    m.LastImported = std::max(m.LastImported, n);
}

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
    const QString path = services.prompter.OpenFile(
        "Open", DialogFileName, "Hand Records (*.pbn *.dlm *.xml *.PBN *.DLM *.XML)");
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
        auto save = [&](const PbnGame& game) {
            if (game.Savable() && SaveImported(*this, game.board, game.boardNo))
                CountImported(m, game.boardNo, Count, false);
        };
        const PbnGame* pending = nullptr;
        bool stopped = false;
        for (qsizetype i = 0; i < file.games.size() && !stopped; ++i) {
            const PbnGame& game = file.games[i];
            if (game.hasBoardTag) {
                if (pending) save(*pending);
                pending = nullptr;
                if (!ProgressStep("Importing board ", game.boardNo)) stopped = true;
            }
            if (!stopped) pending = &game;
        }
        if (!stopped && file.unreadable) {
            // The game the line belongs to is dropped; the games before it stay saved.
            LastLine = file.unreadableLine;
            services.prompter.Message(CantReadLine(LastLine, file.unreadableReason), Buttons::OK);
            pending = nullptr;
        }
        if (pending) save(*pending);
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
        for (const DlmStep& step : steps) {
            if (!ProgressStep("Importing board ", step.boardNo)) break;
            if (step.kind == DlmStep::FileError) {
                ImportError = step.error;
                Count = 0;
                break;
            }
            if (step.kind == DlmStep::BadLine) {
                // The boards saved before the line stay saved, and counted.
                LastLine = step.line;
                services.prompter.Message(CantReadLine(LastLine), Buttons::OK);
                break;
            }
            BoardData board;
            board.Hands = step.hands;
            if (SaveImported(*this, board, step.boardNo)) CountImported(m, step.boardNo, Count, true);
        }
    }
    BoardToState(shown, m);
    m.BoardNo = rememberedBoard;
    m.Dealer = rememberedDealer;
}

}  // namespace brinvale
