// Layout, card drawing and side panels of the main window (filled by the table subsystem).
#include "shell/frmMain.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace brinvale {

void frmMain::SetUpTable() {}

void frmMain::DrawCards() {
    // Simple faces: the rank above the suit symbol on a white card.
    const QSize size(Px(CardWidth), Px(CardHeight));
    for (int c = 0; c < 52; ++c) {
        QPixmap pm(size);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setPen(QColor(0, 0, 160));
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        p.setPen(QtColour(m.SuitSymbolColour[CardSuit(c)]));
        QFont f = QtFont("Arial", 14, true);
        p.setFont(f);
        p.drawText(QRect(3, 2, size.width(), 24), Qt::AlignLeft, m.RankName[CardRank(c)]);
        p.setFont(QtFont("Symbol", 14));
        p.drawText(QRect(3, 24, size.width(), 24), Qt::AlignLeft, m.SuitSymbol[CardSuit(c)]);
        p.end();
        picCards[c]->SetImage(pm);
    }
    for (auto* s : picSuitSymbols) s->hide();
}

void frmMain::RedrawCards() {}

void frmMain::BiddingResize() {}

void frmMain::ScrollGridToEnd(QTableWidget* Grid) {
    if (Grid->rowCount() > 0) Grid->scrollToItem(Grid->item(Grid->rowCount() - 1, 0));
}

void frmMain::timResize_Timer() {
    timResize->stop();
    const double H = std::max(9500.0, ScaleHeightTw());
    const double W = std::max(15000.0, ScaleWidthTw());
    const double R = (H - 2 * 50 - 2 * 150) / 3;
    const double C = (W - 4 * 100) / 3;
    const double midL = 200 + C;
    SetTwipsGeometry(fraHands[0], midL, 50, C, R);
    SetTwipsGeometry(fraHands[1], midL + 100 + C, 200 + R, C, R);
    SetTwipsGeometry(fraHands[2], midL, 350 + 2 * R, C, R);
    SetTwipsGeometry(fraHands[3], 100, 200 + R, C, R);
    SetTwipsGeometry(fraHands[4], midL, 200 + R, C, R);
    MoveTwips(fraTableInfo, midL + (C - 2175) / 2, 200 + R + (R - 2415) / 2);
    for (int s = 0; s < 4; ++s)
        MoveTwips(cmdHide[s], LeftTw(fraHands[s]) + C - 615 - 50, TopTw(fraHands[s]) + 50);
    MoveTwips(fraBoard, midL + C + 100, 50);
    MoveTwips(fraStats, midL + C + 100, 350 + 2 * R);
    MoveTwips(fraBids, midL - 100 - WidthTw(fraBids), 350 + 2 * R);
    ResizeTwips(fraBids, WidthTw(fraBids), R);
    MoveTwips(fraMakeable, LeftTw(fraStats) + 100 + WidthTw(fraStats), TopTw(fraStats));
    MoveTwips(fraTraveller, 0, 350 + 2 * R);
    fraTableInfo->raise();
    for (auto* b : cmdHide) b->raise();
    m.CardStepX = Twips((C - CardWidth - 100) / 12);
    const double step = (R - 300 - CardHeight - 50) / 3;
    for (int s = 0; s < 4; ++s) m.RowTop[s] = Twips(300 + s * step);
    Display(m.PlayMode);
}

void frmMain::Form_Resize() { timResize->start(); }

void frmMain::Form_KeyDown(int, int) {}

}  // namespace brinvale
