// The layout pass of the main window, its timer and presentation mode, and the card drawing.
// The arithmetic is ComputeLayout's (Layout.h); this file measures what it needs from the
// controls, hands it in and applies the rectangles it gives back.
#include "shell/frmMain.h"
#include "shell/QtWindowPlacement.h"
#include "table/CardFaces.h"
#include "table/Layout.h"
#include "table/QtCardFaces.h"
#include "table/QtFixedHeader.h"
#include "table/QtGridScroll.h"
#include "table/SidePanels.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

namespace brinvale {

namespace {

Twips Round(double twips) { return Twips(std::lround(twips)); }

// Frames that touch in twips touch in pixels: both edges are rounded, not the left and the width.
QRect TwipsEdges(const RectF& r) {
    const int left = Px(r.Left), top = Px(r.Top);
    return {left, top, std::max(0, Px(r.Right()) - left), std::max(0, Px(r.Bottom()) - top)};
}

// Restarts the layout countdown when the window comes back from being minimised, and drops a
// countdown still pending when it is minimised: no pass runs while the window is minimised.
class WindowStateWatcher : public QObject {
public:
    explicit WindowStateWatcher(frmMain* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == w_ && event->type() == QEvent::WindowStateChange) {
            if (w_->isMinimized())
                w_->timResize->stop();
            else
                w_->Guard([&] { w_->Form_Resize(); });
        }
        return false;
    }

private:
    frmMain* w_;
};

// Places the side panels again whenever one of them is shown or hidden: where each stands
// depends on which others are on show (the makeable panel beside the statistics or in their
// place, the traveller and the bidding panel side by side or one above the other).
class PanelWatcher : public QObject {
public:
    explicit PanelWatcher(frmMain* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && w_->isVisible())
            w_->Guard([&] { w_->PlacePanels(); });
        return false;
    }

private:
    frmMain* w_;
};

// The card back lying on its side: the marker of a trick won by East-West.
QPixmap TurnedBack(const QPixmap& back) { return back.transformed(QTransform().rotate(90)); }

}  // namespace

void frmMain::SetUpTable() {
    // main() has placed windows on screen before the start window, and sets the icon while the
    // start window waits; tests start here.
    SetApplicationIconAfterPaint(this);
    KeepWindowsOnScreen();
    installEventFilter(new WindowStateWatcher(this));

    for (int seat = 0; seat < 4; ++seat)
        connect(cmdHide[seat], &QPushButton::clicked, this,
                [this, seat] { Guard([&] { cmdHide_Click(seat); }); });

    // The panel toggles: 375 x 240 twips with the sign in Arial 14.25 points.
    for (QPushButton* b : {cmdMake, cmdBidPanel, cmdTraveller}) {
        ResizeTwips(b, ToggleWidth, ToggleHeight);
        b->setFont(QtFont("Arial", 14.25));
        b->setStyleSheet("QPushButton { padding: 0px; }");
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The bidding grid's cells are narrow (600 twips): no padding, so "North" and "South" fit.
    flexBids->setStyleSheet("QTableWidget::item { padding: 0px; }");
    flexBids->setTextElideMode(Qt::ElideNone);
    // The seat names of row 0 stay on top while the calls scroll under them, a whole row at a time.
    new FixedHeaderRow(flexBids);
    flexBids->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    connect(cmdMake, &QPushButton::clicked, this, [this] { Guard([&] { cmdMake_Click(); }); });
    connect(cmdBidPanel, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdBidPanel_Click(); }); });
    connect(cmdTraveller, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdTraveller_Click(); }); });

    mnuPresentation = mnuDisplay->addAction("Presentation mode");
    mnuPresentation->setObjectName("mnuPresentation");
    mnuPresentation->setCheckable(true);
    mnuPresentation->setChecked(false);
    connect(mnuPresentation, &QAction::triggered, this,
            [this] { Guard([&] { mnuPresentation_Click(); }); });

    // One face-down card per trick won: standing for North-South, lying for East-West.
    const QPixmap back = CardBackPixmap(Px(TrickMarkerWidth), Px(TrickMarkerHeight));
    for (int i = 0; i < 13; ++i) {
        picCardBackV[i]->SetImage(back);
        picCardBackH[i]->SetImage(TurnedBack(back));
    }
    auto* watcher = new PanelWatcher(this);
    for (QWidget* panel : std::initializer_list<QWidget*>{fraStats, fraMakeable, fraBids,
                                                         fraTraveller, fraTricks})
        panel->installEventFilter(watcher);

    mnuShow = menuBar()->addAction("Suits");
    mnuShow->setObjectName("mnuShow");
    connect(mnuShow, &QAction::triggered, this, [this] { Guard([&] { mnuShow_Click(); }); });
}

// ---------------------------------------------------------------- the layout pass

void frmMain::Form_Resize() {
    if (isMinimized()) return;
    timResize->stop();
    timResize->start();
}

namespace {

// Every word of `text` no wider than `room` pixels in `f`: a line wrapped at its spaces is
// then drawn whole at that width.
bool WordsFit(const QFont& f, const QString& text, double room) {
    const QFontMetricsF fm(f);
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > room) return false;
    return true;
}

}  // namespace

QFont frmMain::ContractFont(double widthTw) const {
    QFont f = QtFont("Arial", 10, true);
    const QString text = lblContract->text();
    const double room = Px(widthTw);
    for (double pt = f.pointSizeF(); pt > MinResultPoints && !WordsFit(f, text, room); pt -= 0.5)
        f.setPointSizeF(std::max(MinResultPoints, pt - 0.5));
    return f;
}

double frmMain::ContractLineHeightTw(double widthTw) const {
    const QFontMetricsF fm(ContractFont(widthTw));
    const QString text = lblContract->text();
    if (text.isEmpty()) return Tw(int(std::ceil(fm.height())));
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, Px(widthTw)), 100000),
                                     Qt::TextWordWrap | Qt::AlignHCenter, text);
    return Tw(int(std::ceil(std::max(r.height(), fm.height()))));
}

LayoutInput frmMain::CurrentLayoutInput() {
    LayoutInput in;
    Guard([&] {
        in.InnerWidth = ScaleWidthTw();
        in.InnerHeight = ScaleHeightTw();
        in.Presentation = m.Presentation;
        in.CardsFaces = m.CardsFaces;
        in.AnyCaption = m.AnyCaption;
        in.PlayMode = m.PlayMode;
        in.CaptionTextHeight = TextHeightTw(picHidden->font());
        in.CardWidth = CardWidth;
        in.CardHeight = CardHeight;
        in.CardPicWidth = WidthTw(picCards[0]);
        in.CardPicHeight = HeightTw(picCards[0]);
        in.SymbolPicHeight = HeightTw(picSuitSymbols[0]);
        in.PlayedSymbolWidth = WidthTw(picPlayedSymbols[0]);
        in.PlayedSymbolHeight = HeightTw(picPlayedSymbols[0]);
        in.SymbolOffsetY = SymbolOffsetY;
        in.TableInfoWidth = WidthTw(fraTableInfo);
        in.TableInfoHeight = HeightTw(fraTableInfo);
        in.StatsWidth = WidthTw(fraStats);
        in.StatsVisible = !fraStats->isHidden();
        in.HideWidth = WidthTw(cmdHide[0]);
        // A seat name's label is one line of the centre frame's font high.
        in.LinDataHeight = std::max(
            300.0, Tw(int(std::ceil(QFontMetricsF(fraHands[CentreFrame]->font()).height()))));
        in.LinNamesHeight = HeightTw(cmbLinNames);
        in.ContractTop = TopTw(lblContract);
        in.ContractHeight = ContractLineHeightTw(WidthTw(lblContract));
        in.TravellerNormal = PanelIsNormal(cmdTraveller->text());
        in.BidsNormal = PanelIsNormal(cmdBidPanel->text());
        in.MakeableNormal = PanelIsNormal(cmdMake->text());
        in.TravellerWidth = TravellerWidth;
        in.FlexTravellerLeft = LeftTw(flexTraveller);
        in.FlexTravellerTop = TopTw(flexTraveller);
        in.BidsWidth = WidthTw(fraBids);
        in.FlexBidsTop = TopTw(flexBids);
        in.MakeableWidth = WidthTw(fraMakeable);
        in.MakeableHeight = HeightTw(fraMakeable);
        in.MakeableVisible = !fraMakeable->isHidden();
        in.TravellerVisible = !fraTraveller->isHidden();
        int rows = 2 * flexTraveller->frameWidth();
        for (int r = 0; r < flexTraveller->rowCount(); ++r) rows += flexTraveller->rowHeight(r);
        in.TravellerContentHeight = TopTw(flexTraveller) + Tw(rows);
        in.BidsVisible = !fraBids->isHidden();
        in.EditLeft = LeftTw(fraEdit);
        in.EditTop = TopTw(fraEdit);
        in.EditRight = LeftTw(fraEdit) + WidthTw(fraEdit);
        in.CommandsBottom = TopTw(fraCommands) + HeightTw(fraCommands);
        in.BoardWidth = WidthTw(fraBoard);
        in.BoardHeight = HeightTw(fraBoard);
    });
    return in;
}

LayoutResult frmMain::LayoutFor(LayoutInput& in) {
    LayoutResult r = ComputeLayout(in);
    // The traveller's scroll bar depends on the height this pass gives the grid, and the contract
    // line's height on the width it gives the line (the names beside it go below it).
    in.TravellerHasVScroll = HasVScrollBar(flexTraveller, Px(r.FlexTraveller.Height));
    const double contractHeight = ContractLineHeightTw(r.Contract.Width);
    if (in.TravellerHasVScroll || contractHeight != in.ContractHeight) {
        in.ContractHeight = contractHeight;
        r = ComputeLayout(in);
    }
    return r;
}

void frmMain::PlacePanels() {
    // The pass places them itself, unless the panel changed after the pass had placed them (its
    // display of the board shows the statistics, a table it works out, an auction): it places
    // them once more at its end.
    if (inLayoutPass_) {
        panelsChangedInPass_ = true;
        return;
    }
    LayoutInput in = CurrentLayoutInput();
    const LayoutResult r = LayoutFor(in);
    // In a narrow window the columns themselves follow the panels beside them: where the frames
    // would move, the whole pass runs soon and places the panels with them.
    for (int f = 0; f < 5; ++f)
        if (fraHands[f]->geometry() != TwipsEdges(r.Frames[f])) {
            Form_Resize();
            return;
        }
    ApplyPanelPlaces(r);
}

void frmMain::ApplyPanelPlaces(const LayoutResult& r) {
    // 8 - 12. The side panels.
    Guard([&] {
        MoveTwips(fraBoard, r.Board.Left, r.Board.Top);
        MoveTwips(fraStats, r.Stats.Left, r.Stats.Top);
    });
    Guard([&] {
        SetTwipsGeometry(fraTraveller, r.Traveller.Left, r.Traveller.Top, r.Traveller.Width,
                         r.Traveller.Height);
        SetTwipsGeometry(flexTraveller, r.FlexTraveller.Left, r.FlexTraveller.Top,
                         r.FlexTraveller.Width, r.FlexTraveller.Height);
    });
    Guard([&] {
        SetTwipsGeometry(fraBids, r.Bids.Left, r.Bids.Top, r.Bids.Width, r.Bids.Height);
        // Whole rows under the header: a row half hidden at the top reads as one under the header.
        const int outer = 2 * flexBids->frameWidth() + flexBids->horizontalHeader()->height();
        const int row = std::max(1, flexBids->verticalHeader()->defaultSectionSize());
        const int room = std::max(0, Px(r.FlexBidsHeight) - outer);
        flexBids->resize(flexBids->width(), outer + std::max(row, room - room % row));
        if (r.BidsToFront) fraBids->raise();
    });
    Guard([&] {
        MoveTwips(fraMakeable, r.Makeable.Left, r.Makeable.Top);
        if (r.MakeableToFront) fraMakeable->raise();
    });
    Guard([&] {
        MoveTwips(fraProgress, r.Progress.Left, r.Progress.Top);
        MoveTwips(fraTricks, r.Tricks.Left, r.Tricks.Top);
    });
}

void frmMain::timResize_Timer() {
    // 1. A direct call also ends a countdown still pending.
    timResize->stop();
    panelsChangedInPass_ = false;
    {
        inLayoutPass_ = true;
        struct PassEnd {
            bool& flag;
            ~PassEnd() { flag = false; }
        } passEnd{inLayoutPass_};
        LayoutPass();
    }
    if (panelsChangedInPass_) PlacePanels();
}

void frmMain::LayoutPass() {
    LayoutInput in = CurrentLayoutInput();
    LayoutResult r = LayoutFor(in);
    // Drawn faces narrow enough for their rank to show in the part the next card leaves free.
    if (ChooseCardLook(m.CardsFaces, m.CardDesign) == CardLook::Simplified) {
        const double design = SimplifiedFontSize(m.Presentation);
        const double column = 0.9 * TextWidthTw(QtFont("Arial", design, true), "10");
        const double scale = SimplifiedFitScale(column, r.HandWidth, CardWidth);
        if (std::abs(scale - SimplifiedScale) > 0.01) {
            SimplifiedScale = scale;
            Guard([&] { DrawCardsDesign2(); });
            in.CardHeight = CardHeight;
            in.CardPicWidth = WidthTw(picCards[0]);
            in.CardPicHeight = HeightTw(picCards[0]);
            r = LayoutFor(in);
        }
    }

    // 2 - 5. The five frames and the table-information panel.
    Guard([&] {
        for (int f = 0; f < 5; ++f) fraHands[f]->setGeometry(TwipsEdges(r.Frames[f]));
    });
    Guard([&] {
        MoveTwips(fraTableInfo, r.TableInfo.Left, r.TableInfo.Top);
        fraTableInfo->raise();
    });
    // 6. Inside the centre frame.
    Guard([&] {
        for (int seat = 0; seat < 4; ++seat) {
            const RectF& g = r.LinData[seat];
            SetTwipsGeometry(lblLinData[seat], g.Left, g.Top, g.Width, g.Height);
            // Rounded to pixels, a name's label still ends inside the centre frame.
            QLabel* l = lblLinData[seat];
            const QRect inside = l->geometry() & fraHands[CentreFrame]->rect();
            if (inside != l->geometry() && !inside.isEmpty()) l->setGeometry(inside);
        }
        MoveTwips(cmbLinNames, LeftTw(cmbLinNames), r.LinNamesTop);
        lblContract->setFont(ContractFont(r.Contract.Width));
        SetTwipsGeometry(lblContract, r.Contract.Left, r.Contract.Top, r.Contract.Width,
                         ContractLineHeightTw(r.Contract.Width));
    });
    Guard([&] { FitResultNames(); });
    // 7. The hide buttons; the caption beside each gives way to it.
    Guard([&] {
        for (int seat = 0; seat < 4; ++seat) {
            MoveTwips(cmdHide[seat], r.Hide[seat].Left, r.Hide[seat].Top);
            cmdHide[seat]->raise();
            fraHands[seat]->SetCaptionRoom(Px(r.Hide[seat].Left - r.Frames[seat].Left) - 2);
        }
    });
    ApplyPanelPlaces(r);

    // 13. Card rows.
    Guard([&] {
        for (int s = 0; s < 4; ++s) m.RowTop[s] = Round(r.RowTop[s]);
        if (r.CardStepX) m.CardStepX = Round(*r.CardStepX);
        if (r.SymbolTop)
            for (int s = 0; s < 4; ++s) m.SymbolTop[s] = Round((*r.SymbolTop)[s]);
    });
    if (m.CardsFaces) {
        // While a run holds the table its boards pass through the shared deal: the pictures only
        // move to their new rows, and the deal is neither read back from them nor analysed.
        if (longRun_)
            Guard([&] { PlaceCardPictures(m.PlayMode); });
        else
            Guard([&] { Display(m.PlayMode); });
    } else {
        Guard([&] {
            for (int k = 0; k < 20; ++k)
                MoveTwips(picSuitSymbols[k], LayoutConst::SymbolLeft, m.SymbolTop[k % 4]);
            for (int card = 0; card < 52; ++card) {
                m.Cards[card].Top = m.RowTop[CardSuit(card)];
                SyncCard(card);
            }
        });
    }

    // 14. The cards of the open trick, while playing.
    if (m.PlayMode && r.TrickPos) {
        Guard([&] {
            SymbolOffsetX = Round(r.SymbolOffsetX);
            SymbolOffsetY = Round(r.SymbolOffsetY);
            for (int seat = 0; seat < 4; ++seat)
                for (int c = 0; c < 2; ++c) m.TrickPos[seat][c] = Round((*r.TrickPos)[seat][c]);
        });
        for (int seat = 0; seat < 4; ++seat) {
            Guard([&] {
                const int card = m.CardInTrick[seat];
                if (card < 0 || card > 51) return;
                CardPlace& p = m.Cards[card];
                p.Visible = m.CardShown[card];
                m.CardOnTable[card] = true;
                p.Frame = CentreFrame;
                p.Left = m.TrickPos[seat][0];
                p.Top = m.TrickPos[seat][1];
                SyncCard(card);
                // The played suit's symbol goes with its card (character mode).
                if (!picPlayedSymbols[seat]->isHidden())
                    MoveTwips(picPlayedSymbols[seat], p.Left - SymbolOffsetX,
                              p.Top + SymbolOffsetY);
            });
        }
    }
}

void frmMain::FitResultNames() {
    // The list in the traveller's font, as wide as its longest name, never over the board panel.
    // Beside the panel the closed list steps down to a smaller font, as the seat labels do, so
    // that the chosen name shows whole. Where even the smallest does not fit there, it needs the
    // room above the panel, where it may run across the frame: in its place when that lies clear
    // of the panel, else in the frame's top corner, North's name giving way to it. The open list
    // keeps the traveller's font.
    QWidget* centre = fraHands[CentreFrame];
    QLabel* north = lblLinData[0];
    const QFont listFont = flexTraveller->font();
    const int designedHeight = Px(315);
    const int designedTop = north->y() + north->height();
    const QRect panel = fraTableInfo->geometry().translated(-centre->pos());
    const int left = cmbLinNames->x();
    auto sizeFor = [this](const QFont& f) {
        const QFontMetrics fm(f);
        int longest = 0;
        for (int i = 0; i < cmbLinNames->count(); ++i)
            longest = std::max(longest, fm.horizontalAdvance(cmbLinNames->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(cmbLinNames);
        opt.fontMetrics = fm;
        return cmbLinNames->style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                      QSize(longest, fm.height()), cmbLinNames);
    };
    auto fitted = [&](int room) {
        QFont f = listFont;
        for (double pt = listFont.pointSizeF(); pt > MinResultPoints && sizeFor(f).width() > room;
             pt -= 0.5)
            f.setPointSizeF(std::max(MinResultPoints, pt - 0.5));
        return f;
    };
    int room = panel.left() - left - 2;
    QFont closed = fitted(room);
    int top = designedTop;
    int height = designedHeight;
    if (sizeFor(closed).width() > room) {
        QFont smallest = listFont;
        smallest.setPointSizeF(MinResultPoints);
        const int least = sizeFor(smallest).height();
        const int across = centre->width() - left - 2;
        if (panel.top() - designedTop >= least) {
            height = std::min(designedHeight, panel.top() - designedTop);
            room = across;
            closed = fitted(room);
        } else if (std::min(designedHeight, panel.top()) >= least &&
                   sizeFor(smallest).width() <= across) {
            top = 0;
            height = std::min(designedHeight, panel.top());
            closed = smallest;
            room = across;
        }
    }
    const int width = std::max(1, std::min(std::max(Px(1935), sizeFor(closed).width()), room));
    QRect northPlace(0, north->y(), centre->width(), north->height());
    if (top == 0) northPlace.setLeft(left + width + 2);
    north->setGeometry(northPlace);
    cmbLinNames->setFont(closed);
    cmbLinNames->view()->setFont(listFont);
    // The contract line's place follows the list's height: a new height takes one more pass.
    if (cmbLinNames->height() != height) timResize->start();
    cmbLinNames->setGeometry(left, top, width, height);
    cmbLinNames->view()->setMinimumWidth(sizeFor(listFont).width());

    // A seat name steps down to the least size on one line; longer still, it goes onto two
    // lines, broken at its spaces, in the largest size that shows it whole in its label's height.
    const QFont base = centre->font();
    for (QLabel* label : lblLinData) {
        QFont f = base;
        const int labelRoom = label->contentsRect().width() - 4;
        const QString text = label->text();
        for (double pt = base.pointSizeF();
             pt > MinResultPoints && QFontMetricsF(f).horizontalAdvance(text) > labelRoom;
             pt -= 0.5)
            f.setPointSizeF(pt - 0.5);
        const bool wrap = QFontMetricsF(f).horizontalAdvance(text) > labelRoom;
        if (wrap) {
            auto wrappedFits = [&](const QFont& g) {
                const QRectF r = QFontMetricsF(g).boundingRect(QRectF(0, 0, labelRoom, 100000),
                                                               Qt::TextWordWrap, text);
                return WordsFit(g, text, labelRoom) && r.height() <= label->contentsRect().height();
            };
            f = base;
            for (double pt = base.pointSizeF(); pt > MinResultPoints && !wrappedFits(f); pt -= 0.5)
                f.setPointSizeF(std::max(MinResultPoints, pt - 0.5));
        }
        label->setWordWrap(wrap);
        label->setFont(f);
    }
}

// ---------------------------------------------------------------- presentation mode

void frmMain::mnuPresentation_Click() {
    m.Presentation = !m.Presentation;
    Guard([&] { mnuPresentation->setChecked(m.Presentation); });
    Guard([&] { DrawCards(); });
    Guard([&] { timResize_Timer(); });
    Guard([&] { Display(m.PlayMode); });
    if (!m.CardsFaces) Guard([&] { RedrawCards(); });
}

// ---------------------------------------------------------------- card drawing

void frmMain::DrawCards() {
    switch (ChooseCardLook(m.CardsFaces, m.CardDesign)) {
        case CardLook::Standard: DrawCardsDesign1(); break;
        case CardLook::Simplified: DrawCardsDesign2(); break;
        case CardLook::Characters: DrawCardsCharacters(); break;
        case CardLook::Unchanged: break;
    }
    if (m.CardsFaces)
        for (auto* s : picSuitSymbols) s->hide();
}

void frmMain::DrawCardsDesign1() {
    CardWidth = 1065;
    CardHeight = 1440;
    ResizeTwips(picCards[0], CardWidth, CardHeight);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            Guard([&] {
                picCards[CardNumber(suit, rank)]->SetImage(
                    StandardFaceImage(CardImageNumber(suit, rank)));
            });
}

void frmMain::DrawCardsDesign2() {
    // The faces are drawn in their own font; the card characters font is never touched.
    const double points = SimplifiedFontSize(m.Presentation) * SimplifiedScale;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            Guard([&] {
                picCards[CardNumber(suit, rank)]->SetImage(
                    SimplifiedFacePixmap(suit, m.RankName[rank], m.SuitSymbol[suit], points));
            });
    CardHeight = Round(HeightTw(picCards[0]));
}

void frmMain::DrawCardsCharacters() {
    const QFont font = picCards[0]->font();
    const double heightA = TextHeightTw(font);
    const double width1 = TextWidthTw(font, "1");
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            Guard([&] {
                const QString& name = m.RankName[rank];
                const CharacterBox box =
                    CharacterBoxFor(name == "10", TextWidthTw(font, name), width1, heightA);
                CardPicture* pic = picCards[CardNumber(suit, rank)];
                // Cleared: a plain box of the new size until RedrawCards prints it.
                QPixmap blank(std::max(1, Px(box.Width)), std::max(1, Px(box.Height)));
                blank.fill(Qt::white);
                pic->SetImage(blank);
            });
}

void frmMain::RedrawCards() {
    // Only character mode has boxes to reprint.
    if (m.CardsFaces) return;
    const QFont font = picCards[0]->font();
    const double zeroX = 0.8 * TextWidthTw(font, "1");
    const QColor fore = QtColour(m.FontColours[0]);
    for (int card = 0; card < 52; ++card)
        Guard([&] {
            CardPicture* pic = picCards[card];
            const QColor back = fraHands[std::clamp(m.Cards[card].Frame, 0, 4)]->BackColour();
            pic->SetImage(CharacterBoxPixmap(WidthTw(pic), HeightTw(pic),
                                             m.RankName[CardRank(card)], pic->font(), fore, back,
                                             zeroX));
        });
    for (int k = 0; k < 20; ++k)
        Guard([&] {
            PictureBox* pic = picSuitSymbols[k];
            const int suit = k % 4;
            pic->SetImage(SuitSymbolPixmap(WidthTw(pic), HeightTw(pic), m.SuitSymbol[suit],
                                           pic->font(), QtColour(m.SuitSymbolColour[suit]),
                                           fraHands[k / 4]->BackColour()));
        });
}

}  // namespace brinvale
