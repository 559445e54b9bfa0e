// Leaving card play: the Edit button returns the table to edit mode.
#include "shell/frmMain.h"

#include "play/CardPlay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace brinvale {

void frmMain::cmdEdit_Click() {
    // 1. A play under way is only abandoned when the user confirms it.
    if (PlayUnderWay(m) &&
        services.prompter.Message(ConfirmEditText, Buttons::YesNo) != Answer::Yes)
        return;

    // 2 - 3. The tricks go; the bidding panel as it was before play.
    fraTricks->hide();
    MoveTwips(fraBids, SavedPlayBidsLeft, SavedPlayBidsTop);
    fraBids->setVisible(SavedPlayBidsVisible);

    // 4. Imported results, when the library has them.
    SetLinVisible();

    // 5. The contract line.
    QPalette p = lblContract->palette();
    p.setColor(QPalette::Window, QtColour(m.NormalBackColor));
    lblContract->setPalette(p);
    lblContract->setAutoFillBackground(true);
    lblContract->setText(SavedContractCaption);

    // 7. Side panels as the settings want them.
    fraStats->setVisible(m.ShowStats);
    fraMakeable->setVisible(m.MakeableValid == 1 && m.ShowMakeable);

    // 8. With 13 tricks counted the clearing ends the play: the cards of an open trick go back to
    // their hands and the whole deal is shown again.
    m.TricksDone = 13;
    QuitTrick();

    // 9 - 10. Edit mode.
    m.PlayMode = false;
    fraHands[CentreFrame]->SetBackColour(QtColour(m.NormalBackColor));
    fraHands[CentreFrame]->SetBorder(true);  // the border the bidding view or play took away
    int method = m.EditMethod;
    SetCardDragMode(method);
    ColourHands();
    // The clearing above redrew the table while play mode was still on, which keeps the board
    // information and the results labels hidden: bring them back as edit mode shows them.
    fraTableInfo->setVisible(m.AllComplete);
    SetLinVisible();
    // 6. The edit controls and buttons of edit mode.
    UpdateCommands();
}

}  // namespace brinvale
