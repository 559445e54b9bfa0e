// The contract line, the bidding grid and the Bidding button of the main window.
#include "play/Contract.h"
#include "play/frmBidding.h"
#include "shell/Errors.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace brinvale {

namespace {

// Draws a cell's picture centred in the cell (the default puts it at the left, before the text).
class BidCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant picture = index.data(Qt::DecorationRole);
        if (!picture.canConvert<QPixmap>() || picture.value<QPixmap>().isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const QPixmap pm = picture.value<QPixmap>();
        const QRect r = QStyle::alignedRect(opt.direction, Qt::AlignCenter,
                                            pm.size().boundedTo(opt.rect.size()), opt.rect);
        painter->drawPixmap(r, pm);
    }
};

constexpr Colour Green = 0xFF00;

}  // namespace

void frmMain::SetUpBidding() {
    flexBids->setItemDelegate(new BidCellDelegate(flexBids));
    connect(cmdBidding, &QPushButton::clicked, this, [this] { Guard([&] { cmdBidding_Click(); }); });
}

void frmMain::GetContract() {
    const QString caption = ApplyContract(m);
    lblContract->setText(caption);
}

void frmMain::InsertBids(int Row, int Col, const QString& Call) {
    int suit = -1;
    if (Call.size() == 2)
        for (int i = 0; i < 4; ++i)
            if (Call.mid(1, 1) == m.StrainName[size_t(i)]) suit = i;

    QTableWidgetItem* item = flexBids->item(Row, Col);
    if (!item) {
        item = new QTableWidgetItem;
        flexBids->setItem(Row, Col, item);
    }
    item->setTextAlignment(Qt::AlignCenter);
    // A cell holds one call: a text or a picture, never an earlier call's other half.
    if (suit < 0) {
        item->setData(Qt::DecorationRole, QVariant());
        item->setText(Call);
        return;
    }
    item->setText(QString());

    // A suit bid is a picture: the level digit in black, the suit symbol in red for hearts and
    // diamonds and black for spades and clubs, whatever the colour setting of the cards says.
    const QSize size = picBid->size().expandedTo(QSize(1, 1));
    QPixmap pm(size);
    pm.fill(picBid->palette().color(QPalette::Window));
    {
        QPainter p(&pm);
        const double points = picBid->font().pointSizeF() > 0 ? picBid->font().pointSizeF() : 10;
        const QFont digitFont = QtFont("Arial", points);
        const QFontMetricsF fd(digitFont);
        const QString digit = Call.left(1);
        const double baseline = (size.height() + fd.ascent() - fd.descent()) / 2.0;
        p.setFont(digitFont);
        p.setPen(Qt::black);
        p.drawText(QPointF(0, baseline), digit);
        const QFont symbolFont = QtFont("Symbol", points);
        p.setFont(symbolFont);
        p.setPen(suit == Hearts || suit == Diamonds ? QColor(255, 0, 0) : QColor(0, 0, 0));
        p.drawText(QPointF(fd.horizontalAdvance(digit), baseline), m.SuitSymbol[size_t(suit)]);
        picBid->setFont(symbolFont);
    }
    picBid->SetImage(pm);
    flexBids->setCurrentCell(Row, Col);
    item->setData(Qt::DecorationRole, pm);
}

void frmMain::cmdBidding_Click() {
    // 1, 2. The centre marks the bidding view; no card can be dragged meanwhile.
    Guard([&] {
        fraHands[CentreFrame]->SetBackColour(QtColour(Green));
        fraHands[CentreFrame]->SetBorder(false);
    });
    Guard([&] {
        int manual = 1;
        SetCardDragMode(manual);
        for (auto* card : picCards) card->SetDragAutomatic(false);
    });
    // 3. An empty grid: the header and one empty row.
    Guard([&] {
        flexBids->setRowCount(1);
        flexBids->setRowCount(2);
    });
    // 4, 5. The panel comes over the centre of the table.
    Guard([&] {
        SavedBidsLeft = Twips(LeftTw(fraBids));
        SavedBidsTop = Twips(TopTw(fraBids));
        SavedBidsVisible = !fraBids->isHidden();
        MoveTwips(fraBids, LeftTw(fraBids), TopTw(fraHands[CentreFrame]));
        fraBids->show();
        fraBids->raise();
    });
    // 6. The large form; SavedBidCaption turns it back afterwards.
    Guard([&] {
        SavedBidCaption = cmdBidPanel->text() == "^" ? "V" : "^";
        cmdBidPanel->setText("^");
        cmdBidPanel_Click();
    });
    // 7. The panel ends where East's frame begins, at most 100 twips clear of West's.
    Guard([&] {
        double left = LeftTw(fraHands[East]) - WidthTw(fraBids);
        MoveTwips(fraBids, left, TopTw(fraBids));
        const double gap =
            std::clamp(left - (LeftTw(fraHands[West]) + WidthTw(fraHands[West])), 0.0, 100.0);
        left -= gap;
        MoveTwips(fraBids, left, TopTw(fraBids));
        fraBids->show();
    });
    // 8, 9. The bidding box.
    Guard([&] { lblContract->hide(); });
    Guard([&] {
        frmBidding box(*this);
        box.Form_Load();
        InBiddingView = true;
        UpdateCommands();
        box.exec();
    });
    InBiddingView = false;
    Guard([&] { UpdateCommands(); });
    // 10..12. The table as it was.
    Guard([&] { lblContract->show(); });
    Guard([&] {
        cmdBidPanel->setText(SavedBidCaption);
        cmdBidPanel_Click();
    });
    Guard([&] {
        fraBids->show();
        fraHands[CentreFrame]->SetBackColour(QtColour(m.NormalBackColor));
        // Play keeps the centre without its border; edit mode gets it back.
        if (!m.PlayMode) fraHands[CentreFrame]->SetBorder(true);
        ColourHands();
    });
    // The cards can be dragged again when dragging is the editing method.
    Guard([&] {
        if (!m.PlayMode) SetCardDragMode(m.EditMethod);
    });
    // 13, 14. The outcome.
    Guard([&] {
        UpdateCommands();
    });
    Guard([&] {
        if (!m.Contract.isEmpty()) {
            if (m.Contract != "All Pass" && (m.Declarer < 0 || m.Declarer > 3))
                RaiseError(Err::Subscript);
            lblContract->setText(m.Contract == "All Pass"
                                     ? m.Contract
                                     : m.Contract + " by " + m.SeatName[size_t(m.Declarer)]);
            // After the end of play no seat may play until Play starts a new one: an auction
            // entered then would otherwise let cards be played past the thirteenth trick.
            if (!m.PlayMode) m.NextToPlay = (m.Declarer + 1) % 4;
            BiddingResize();
        } else {
            fraBids->hide();
            lblContract->setText(QString());
        }
        // A new auction after the end of play is the one Edit shows again.
        if (m.PlayMode) SavedContractCaption = lblContract->text();
    });
}

}  // namespace brinvale
