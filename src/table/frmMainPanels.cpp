// The three movable side panels of the main window: their "^"/"v" toggles and sizes, and the
// scrolling of the grids. The sizes are SidePanels.h's; the places are the layout pass's.
#include "shell/frmMain.h"
#include "table/Layout.h"
#include "table/QtCardFaces.h"
#include "table/QtGridScroll.h"
#include "table/SidePanels.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

namespace brinvale {

void frmMain::cmdMake_Click() {
    cmdMake->setText(ToggledCaption(cmdMake->text()));
    Guard([&] { MakeableResize(); });
    Guard([&] { timResize_Timer(); });
    lvwMake->setFocus();
}

void frmMain::cmdBidPanel_Click() {
    cmdBidPanel->setText(ToggledCaption(cmdBidPanel->text()));
    Guard([&] { BiddingResize(); });
    Guard([&] { timResize_Timer(); });
    if (flexBids->isVisible()) flexBids->setFocus();
}

void frmMain::cmdTraveller_Click() {
    cmdTraveller->setText(ToggledCaption(cmdTraveller->text()));
    if (!PanelIsNormal(cmdTraveller->text())) fraTraveller->raise();
    Guard([&] { TravellerResize(); });
    Guard([&] { timResize_Timer(); });
    flexTraveller->setFocus();
}

void frmMain::MakeableResize() {
    const MakeableSizes s =
        MakeableResizeValues(PanelIsLarge(cmdMake->text()), m.MakeableContract, LeftTw(lvwMake));
    lvwMake->setFont(QtFont(s.FontName, s.FontSize));
    lvwMake->setColumnWidth(0, Px(s.DeclarerColumn));
    for (int c = 1; c <= 5; ++c) lvwMake->setColumnWidth(c, Px(s.StrainColumn));
    ResizeTwips(lvwMake, s.ListWidth, s.ListHeight);
    ResizeTwips(fraMakeable, s.PanelWidth, s.PanelHeight);
    fraMakeable->setTitle(s.Caption);
    MoveTwips(cmdMake, s.ToggleLeft, 0);
    FitListsToTheirColumns();
}

void frmMain::BiddingResize() {
    const BiddingSizes s = BiddingResizeValues(PanelIsLarge(cmdBidPanel->text()));
    QFont gridFont = flexBids->font();
    if (s.FontName) gridFont.setFamily(*s.FontName);
    gridFont.setPointSizeF(s.FontSize);
    flexBids->setFont(gridFont);
    // Rows tall enough for the grid's font.
    flexBids->verticalHeader()->setMinimumSectionSize(1);
    const int rowHeight = int(std::ceil(QFontMetricsF(gridFont).height())) + 6;
    flexBids->verticalHeader()->setDefaultSectionSize(rowHeight);
    flexBids->horizontalHeader()->setFixedHeight(rowHeight);
    ResizeTwips(flexBids, s.GridWidth, HeightTw(flexBids));
    ResizeTwips(fraBids, s.PanelWidth, HeightTw(fraBids));
    for (int c = 0; c < 4; ++c) flexBids->setColumnWidth(c, Px(s.ColumnWidth));

    // The bid picture: one level digit and one suit symbol at the grid's size.
    Guard([&] {
        const QFont arial = QtFont("Arial", s.FontSize);
        const double w1 = TextWidthTw(arial, "1");
        const double h = TextHeightTw(arial);
        const QFont symbol = QtFont("Symbol", s.FontSize);
        picBid->setFont(symbol);
        ResizeTwips(picBid, w1 + TextWidthTw(symbol, m.SuitSymbol[Clubs]), h);
    });

    // The whole auction again, so no call of an earlier one is left in the grid.
    FillBidGrid();
    MoveTwips(cmdBidPanel, s.ToggleLeft, 0);
    FitListsToTheirColumns();
}

void frmMain::FitListsToTheirColumns() {
    // A list and its panel grow by what its columns lack: the makeable list's frame and pixels
    // rounded can leave its last column a pixel or two short, and a long auction's scroll bar
    // takes its own width from the bidding grid, which must not cover South's column.
    auto grow = [](QWidget* list, QWidget* panel, QPushButton* toggle, int needed) {
        const int more = needed - list->width();
        if (more <= 0) return;
        list->resize(needed, list->height());
        panel->resize(panel->width() + more, panel->height());
        toggle->move(toggle->x() + more, toggle->y());
    };
    int columns = 0;
    for (int c = 0; c < lvwMake->columnCount(); ++c) columns += lvwMake->columnWidth(c);
    grow(lvwMake, fraMakeable, cmdMake, columns + 2 * lvwMake->frameWidth());
    columns = 0;
    for (int c = 0; c < flexBids->columnCount(); ++c) columns += flexBids->columnWidth(c);
    grow(flexBids, fraBids, cmdBidPanel,
         columns + 2 * flexBids->frameWidth() +
             flexBids->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flexBids));
}

void frmMain::FillBidGrid() {
    // Cut to the header row first: the cells of an earlier auction go with their rows.
    flexBids->setRowCount(1);
    flexBids->setRowCount(2);
    for (const BidCell& cell : AuctionCells(m.Dealer, m.nBids)) {
        if (flexBids->rowCount() < cell.Row + 1) flexBids->setRowCount(cell.Row + 1);
        Guard([&] { InsertBids(cell.Row, cell.Col, m.Bids[cell.Call]); });
    }
    ScrollGridToEnd(flexBids);
}

void frmMain::TravellerResize() {
    const int level = PanelIsLarge(cmdTraveller->text()) ? North : South;
    MoveTwips(fraTraveller, LeftTw(fraTraveller), TopTw(fraHands[level]));
}

void frmMain::ScrollGridToEnd(QTableWidget* Grid) {
    services.errors.guarded("ModBrinvale", [&] { ::brinvale::ScrollGridToEnd(Grid); });
}

}  // namespace brinvale
