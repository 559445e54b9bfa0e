// Copying one board's file over the board shown, within a library or between libraries.
#include "shell/BoardFile.h"
#include "shell/LibraryManagement.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace brinvale {

void frmMain::SetUpBoardCopy() {
    mnuCopyHand = new QAction("Copy current board", this);
    mnuCopyHand->setObjectName("mnuCopyHand");
    mnuPasteHand = new QAction("Paste the board", this);
    mnuPasteHand->setObjectName("mnuPasteHand");
    mnuPasteHand->setEnabled(false);
    // First in the Edit menu, whatever joined it before.
    QAction* first = mnuEdit->actions().isEmpty() ? nullptr : mnuEdit->actions().first();
    mnuEdit->insertAction(first, mnuCopyHand);
    mnuEdit->insertAction(first, mnuPasteHand);
    connect(mnuCopyHand, &QAction::triggered, this, [this] { Guard([&] { mnuCopyHand_Click(); }); });
    connect(mnuPasteHand, &QAction::triggered, this, [this] { Guard([&] { mnuPasteHand_Click(); }); });
}

// Only which board is remembered: the paste takes its file as last saved.
void frmMain::mnuCopyHand_Click() {
    m.CopiedBoardNo = m.BoardNo;
    m.CopiedBoardLibrary = m.LibraryName;
    UpdateCommands();  // Paste
}

void frmMain::mnuPasteHand_Click() {
    // The remembered library is looked for under the root of now (it may have moved).
    const QString library = LibraryPath(m.LibraryRoot, m.CopiedBoardLibrary);
    const bool numberOk = m.CopiedBoardNo >= 1 && m.CopiedBoardNo <= 999;
    const QString source = numberOk ? BoardFilePath(library, m.CopiedBoardNo) : QString();
    if (source.isEmpty() || !IsRegularFile(source)) {
        services.prompter.Message("Library " + m.CopiedBoardLibrary + ": hand " +
                                  QString::number(m.CopiedBoardNo) + " no longer exists");
        return;
    }
    int placed = 0;
    for (int seat = 0; seat < 4; ++seat) placed += m.nCards[seat];
    const QString question = PasteQuestion(placed > 0, m.BoardNo, m.CopiedBoardNo,
                                           m.CopiedBoardLibrary, m.LibraryName);
    if (services.prompter.Message(question, Buttons::YesNo) != Answer::Yes) return;
    // Another deal on this board: a finished play leaves the table first.
    if (!LeavePlayFirst()) return;
    // A failed copy (a read-only board file, say) is reported; the board is loaded all the same
    // from whatever its file holds.
    Guard([&] {
        if (!IsUsableLibrary()) RaiseError(Err::PathNotFound);
        CopySucceeded(services.prompter,
                      CopyBoardFile(source, BoardFilePath(m.LibraryFolder, m.BoardNo)));
    });
    // The paste may have made the board's file: the count follows the files.
    CountHands();
    LoadHand();
}

}  // namespace brinvale
