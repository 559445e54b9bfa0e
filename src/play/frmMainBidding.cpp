// Contract and bidding grid of the main window (filled by the auction subsystem).
#include "shell/frmMain.h"

#include <QTableWidget>

namespace brinvale {

void frmMain::SetUpBidding() {}
void frmMain::GetContract() {}

void frmMain::InsertBids(int Row, int Col, const QString& Call) {
    auto* item = new QTableWidgetItem(Call);
    item->setTextAlignment(Qt::AlignCenter);
    flexBids->setItem(Row, Col, item);
}

}  // namespace brinvale
