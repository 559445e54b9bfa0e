// Hiding and showing hands (their buttons and the N, E, S, W keys) and suits (keys and the
// "Show/Hide" dialog) on the main window.
#include "shell/frmMain.h"
#include "table/ShowHide.h"
#include "table/frmShow.h"

#include <QPushButton>

namespace brinvale {

void frmMain::cmdHide_Click(int Index) {
    if (Index < 0 || Index > 3) RaiseError(Err::Subscript);
    // isHidden: the frame's own flag, also while the window itself is not shown.
    const bool nowVisible = fraHands[Index]->isHidden();
    fraHands[Index]->setVisible(nowVisible);
    cmdHide[Index]->setText(HideCaption(nowVisible));
}

void frmMain::Form_KeyDown(int KeyCode, int) {
    const TableKey key = TableKeyFor(KeyCode);
    if (key.kind == TableKey::Hand) {
        cmdHide_Click(key.Index);
        return;
    }
    if (key.kind != TableKey::Suit) return;
    const int suit = key.Index;
    m.SuitShown[suit] = !m.SuitShown[suit];
    services.errors.guarded("ModBrinvale", [&] { ShowSuit(m, suit, m.SuitShown[suit]); });
    for (int rank = 0; rank < 13; ++rank) SyncCard(CardNumber(suit, rank));
}

void frmMain::mnuShow_Click() {
    frmShow dlg(
        m,
        [this](int suit, bool show) {
            services.errors.guarded("ModBrinvale", [&] { ShowSuit(m, suit, show); });
            for (int rank = 0; rank < 13; ++rank) SyncCard(CardNumber(suit, rank));
        },
        this);
    dlg.exec();
}

}  // namespace brinvale
