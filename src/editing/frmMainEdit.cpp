// Edit mode of the main window (filled by the deal-editing subsystem).
#include "shell/frmMain.h"

#include <QPushButton>

namespace brinvale {

void frmMain::SetUpEdit() {}

void frmMain::ColourHands() {
    for (int seat = 0; seat < 4; ++seat)
        fraHands[seat]->SetBackColour(m.nCards[seat] == 13 ? QColor(0, 200, 0)
                                                           : QtColour(m.NormalBackColor));
}

void frmMain::SetCardDragMode(int& Method) {
    for (auto* p : picCards) p->SetDragAutomatic(Method == 0);
    m.SelectedHand = 0;
}

void frmMain::ClearAll() {
    for (int c = 0; c < 52; ++c) m.Cards[c].Frame = CentreFrame;
    m.MakeableValid = 0;
    m.nBids = 0;
    Display(false);
    m.Dirty = true;
    cmdSave->setEnabled(true);
}

}  // namespace brinvale
