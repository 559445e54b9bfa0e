// Which commands the main window offers in its present state, the hand and suit keys, and the
// save question before the program ends.
#include "shell/frmMain.h"

#include "play/CardPlay.h"
#include "table/ShowHide.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace brinvale {

namespace {

// Controls where letters and digits are text, never hand or suit keys.
bool IsTextEntry(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->isEditable();
    return false;
}

// The control a key press is meant for: an open drop-down list stands for the list it belongs
// to (its entries are a window of their own, outside the main window).
QWidget* KeyOwner(QWidget* w) {
    if (w && w->window()->windowType() == Qt::Popup)
        for (QWidget* p = w->window()->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p)) return p;
    return w;
}

void Enable(QAction* a, bool on) {
    if (a) a->setEnabled(on);
}

}  // namespace

WindowState frmMain::CurrentState() const {
    if (InBiddingView) return WindowState::BiddingView;
    if (WindowBlockedByDialog) return WindowState::ModalDialog;
    if (LongRunActive) return WindowState::LongRun;
    if (m.PlayMode) return m.NextToPlay == PlayOver ? WindowState::PlayEnded : WindowState::PlayUnderWay;
    return WindowState::Editing;
}

void frmMain::UpdateCommands() {
    const WindowState state = CurrentState();
    auto on = [state](Command c) { return Available(state, c); };
    const bool underWay = state == WindowState::PlayUnderWay;

    cmdSave->setEnabled(on(Command::SaveBoard) && m.Dirty);
    cmdDDS->setEnabled(on(Command::DDS) && m.AllComplete);
    cmdBSOL->setEnabled(on(Command::BSOL) && m.AllComplete);
    cmdPlay->setEnabled(on(Command::Play) && m.AllComplete);
    // During a play Bidding comes back with the thirteenth trick.
    cmdBidding->setEnabled(on(Command::Bidding) && (!underWay || m.TricksDone == 13));
    cmdClaim->setVisible(m.PlayMode && m.NextToPlay != PlayOver);
    cmdClaim->setEnabled(on(Command::Claim));
    cmdUndo->setEnabled(on(Command::CardUndo) && m.nCardsPlayed >= 1);
    cmdEdit->setEnabled(on(Command::Edit));

    // The edit buttons keep their own conditions (Random fill for an incomplete deal, the two
    // undos after their action); their frame decides whether any of them can be reached.
    fraEdit->setVisible(!m.PlayMode);
    fraEdit->setEnabled(on(Command::EditButtons));

    Enable(mnuCopyHand, on(Command::CopyBoard));
    Enable(mnuPasteHand, on(Command::PasteBoard) && m.CopiedBoardNo >= 1);
    for (QAction* a : {mnuImportLibrary, mnuImportLibraries, mnuExportLibrary, mnuExportLibraries,
                       mnuCopyLibrary, mnuDeleteLibrary, mnuMoveLibraries})
        Enable(a, on(Command::LibraryCommands));
    Enable(mnuImport, on(Command::ImportHands));
    Enable(mnuExport, on(Command::ExportHands));
    Enable(mnuOptions, on(Command::Options));

    cmbBoard->setEnabled(on(Command::BoardList));
    cmbLinNames->setEnabled(on(Command::BoardList));  // a player's table reloads the board
    for (ClickLabel* l : lblNext) l->setEnabled(on(Command::BoardList));
    cmbLibs->setEnabled(on(Command::LibraryList));
    cmdChange->setEnabled(on(Command::LibraryList) && TypedLibraryIsNew());
    fraLibrary->setVisible(!m.PlayMode);
    cmbMaxBoard->setEnabled(on(Command::MaxBoard));

    for (QPushButton* b : cmdHide) b->setEnabled(on(Command::ShowHide));
    Enable(mnuShow, on(Command::ShowHide));
    Enable(mnuPresentation, on(Command::Presentation));
    Enable(mnuHelpFile, on(Command::Help));
    Enable(mnuNewFeatures, on(Command::Help));
    Enable(mnuExit, on(Command::Exit));
}

void frmMain::EnterLongRun() {
    LongRunActive = true;
    RunDiskFull = false;
    UpdateCommands();
}

void frmMain::LeaveLongRun() {
    LongRunActive = false;
    UpdateCommands();
}

bool frmMain::LeavePlayFirst() {
    if (!m.PlayMode) return true;
    if (InBoardChange) return false;
    cmdEdit_Click();
    return !m.PlayMode;
}

bool frmMain::ConfirmLeaving() { return CheckSaveChanges() == "OK"; }

bool frmMain::TypedLibraryIsNew() const {
    const QString s = cmbLibs->currentText();
    return !s.isEmpty() && cmbLibs->findText(s, Qt::MatchFixedString) < 0;
}

bool frmMain::TakeTableKey(QObject* watched, QKeyEvent* ke) {
    // A key goes to the focused control first and then, unhandled, to each parent in turn up to
    // the window. It is taken at the focused control (or at the window when it comes there
    // first) and goes no further, so one press acts once.
    QWidget* focus = QApplication::focusWidget();
    if ((watched != focus && watched != this) || IsTextEntry(KeyOwner(focus))) return false;
    if (KeyOwner(focus) && KeyOwner(focus)->window() != this) return false;
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (TableKeyFor(ke->key()).kind == TableKey::None) return false;
    // Held down, a key is still one press.
    if (!ke->isAutoRepeat() && Available(CurrentState(), Command::ShowHide)) {
        const int shift = ke->modifiers() & Qt::ShiftModifier ? 1 : 0;
        Guard([&] { Form_KeyDown(ke->key(), shift); });
    }
    // The table's key reaches no list: a focused board list does not jump on a digit.
    return true;
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The close box is Exit: not while a run or a dialog holds the window. A failed save keeps
    // the program open with its changes.
    bool leave = false;
    Guard([&] { leave = Available(CurrentState(), Command::Exit) && ConfirmLeaving(); });
    if (leave)
        e->accept();
    else
        e->ignore();
}

}  // namespace brinvale
