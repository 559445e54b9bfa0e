/*
 * Turns the program's stored measures, colours and fonts into Qt's, and gives the table its
 * clickable and droppable widgets. Each widget carries a number and sends it with its signals,
 * leaving the meaning of a click or drop to the receiver. A dragged card travels as decimal text
 * in MIME data: CardPicture writes it, and CardFromMime reads it back for CardPicture and
 * HandFrame. HandFrame paints itself and fits its caption in two steps: CaptionFont shrinks it,
 * then DrawnCaption shortens it.
 */
#include "shell/QtTableWidgets.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace brinvale {

void SetTwipsGeometry(QWidget* w, double left, double top, double width, double height) {
    // Sizes are held at zero or more; positions may be negative.
    w->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

void MoveTwips(QWidget* w, double left, double top) { w->move(Px(left), Px(top)); }

void ResizeTwips(QWidget* w, double width, double height) {
    w->resize(std::max(0, Px(width)), std::max(0, Px(height)));
}

QColor QtColour(Colour c) {
    if (c & 0x80000000u) {
        // The only system colour the program stores is the window-text colour.
        return QApplication::palette().color(QPalette::WindowText);
    }
    // Red is the lowest byte: 0x0000FF becomes QColor(255, 0, 0).
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont QtFont(const QString& name, double points, bool bold) {
    QFont f(name == "Symbol" ? QString("DejaVu Sans") : name);
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont QtFont(const FontSpec& spec) {
    QFont f = QtFont(spec.Name, spec.Size, spec.Bold);
    f.setItalic(spec.Italic);
    f.setStrikeOut(spec.Strikethrough);
    f.setUnderline(spec.Underline);
    return f;
}

// The card number 0 to 51, or -1 for no data, another format, text that is no number or a number
// out of range: "51" gives 51, "52" gives -1.
int CardFromMime(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(CardMimeType)) return -1;
    bool ok = false;
    const int card = QString::fromLatin1(mime->data(CardMimeType)).toInt(&ok);
    return ok && card >= 0 && card < 52 ? card : -1;
}

// --- HandFrame ---

HandFrame::HandFrame(int index, QWidget* parent)
    : QFrame(parent), index_(index), back_(220, 255, 220), fore_(Qt::black) {
    setAcceptDrops(true);
    setAutoFillBackground(false);
}

void HandFrame::SetBackColour(const QColor& c) {
    if (c == back_) return;
    back_ = c;
    update();
}

void HandFrame::SetCaption(const QString& text) {
    if (text == caption_) return;
    caption_ = text;
    update();
}

void HandFrame::SetCaptionRoom(int pixels) {
    if (pixels == captionRoom_) return;
    captionRoom_ = pixels;
    update();
}

int HandFrame::CaptionWidthRoom() const {
    // The 8 is the margin of 4 pixels that paintEvent leaves at each side. A frame 200 wide with a
    // caption room of 120 gives 112; without a room it gives 192. A very narrow frame gives a
    // negative result.
    return (captionRoom_ > 0 ? std::min(captionRoom_, width()) : width()) - 8;
}

QFont HandFrame::CaptionFont() const {
    // A narrow frame shows its whole caption in a smaller size, down to a size still read
    // easily; only below that does the caption give way.
    QFont f = font();
    const int room = CaptionWidthRoom();
    // Goes down in half points, the last step cut to MinCaptionPoints, so the caption may still be
    // too wide in the font returned. A font sized in pixels has a point size of -1 and is left
    // alone.
    for (double pt = f.pointSizeF(); pt > MinCaptionPoints &&
                                     QFontMetricsF(f).horizontalAdvance(caption_) > room;
         pt -= 0.5)
        f.setPointSizeF(std::max(MinCaptionPoints, pt - 0.5));
    return f;
}

QString HandFrame::DrawnCaption() const {
    const int room = CaptionWidthRoom();
    const QFontMetrics fm(CaptionFont());
    if (fm.horizontalAdvance(caption_) <= room) return caption_;
    // "North: 13 cards : HCP=12 LTC=7" loses "North: " first.
    QString rest = caption_;
    const int colon = rest.indexOf(QStringLiteral(": "));
    // Only a single word before the colon goes: "13 cards : HCP=12" has a blank there and stays
    // whole.
    if (colon > 0 && !rest.left(colon).contains(' ')) rest = rest.mid(colon + 2);
    if (fm.horizontalAdvance(rest) <= room) return rest;
    // Cut from the left, so the end of the caption stays readable.
    return fm.elidedText(rest, Qt::ElideLeft, std::max(room, 0));
}

void HandFrame::SetBorder(bool on) {
    if (on == border_) return;
    border_ = on;
    update();
}

void HandFrame::SetForeColour(const QColor& c) {
    if (c == fore_) return;
    fore_ = c;
    update();
}

void HandFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws the right and bottom edges one pixel past the rectangle given,
        // which would fall outside the frame.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!caption_.isEmpty()) {
        p.setPen(fore_);
        p.setFont(CaptionFont());
        p.drawText(rect().adjusted(4, 1, -4, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   DrawnCaption());
    }
}

void HandFrame::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(index_);
    QFrame::mouseReleaseEvent(e);
}

void HandFrame::dragEnterEvent(QDragEnterEvent* e) {
    if (CardFromMime(e->mimeData()) >= 0) e->acceptProposedAction();
}

void HandFrame::dragMoveEvent(QDragMoveEvent* e) {
    if (CardFromMime(e->mimeData()) >= 0) e->acceptProposedAction();
}

void HandFrame::dropEvent(QDropEvent* e) {
    const int card = CardFromMime(e->mimeData());
    if (card < 0) return;
    e->acceptProposedAction();
    emit cardDropped(index_, card, e->position().toPoint());
}

// --- PictureBox ---

PictureBox::PictureBox(QWidget* parent, int index) : QLabel(parent), index_(index) {
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::SetImage(const QPixmap& image) {
    image_ = image;
    setPixmap(image);
    // The logical size, not the pixels: an image of 142 by 192 at a device ratio of 2 makes the
    // label 71 by 96.
    resize(image.deviceIndependentSize().toSize());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(index_);
    QLabel::mouseReleaseEvent(e);
}

// --- CardPicture ---

CardPicture::CardPicture(int card, QWidget* parent) : PictureBox(parent, card) {
    setAcceptDrops(true);
}

void CardPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        dragged_ = false;
        pressPos_ = e->position().toPoint();
    }
    QLabel::mousePressEvent(e);
}

void CardPicture::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed_ || !dragAutomatic_ || dragged_) return;
    // A smaller movement still counts as a click. With a start distance of 10, moving 6 across and
    // 5 down makes 11 and starts the drag.
    if ((e->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Set before exec, which returns only when the drag is over: a later release is then no click,
    // and further moves start no second drag.
    dragged_ = true;
    pressed_ = false;
    // Qt deletes the drag object, and the drag owns its data.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(CardMimeType, QByteArray::number(Card()));
    drag->setMimeData(mime);
    if (!Image().isNull()) {
        drag->setPixmap(Image());
        drag->setHotSpot(pressPos_);
    }
    drag->exec(Qt::MoveAction);
}

void CardPicture::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && !dragged_;
    pressed_ = false;
    // A drag is not a click; with the manual drag mode every press-and-release is one.
    if (click && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(Card());
    // QLabel's handler, not PictureBox's, which would emit clicked a second time.
    QLabel::mouseReleaseEvent(e);
}

void CardPicture::dragEnterEvent(QDragEnterEvent* e) {
    if (CardFromMime(e->mimeData()) >= 0) e->acceptProposedAction();
}

void CardPicture::dragMoveEvent(QDragMoveEvent* e) {
    if (CardFromMime(e->mimeData()) >= 0) e->acceptProposedAction();
}

void CardPicture::dropEvent(QDropEvent* e) {
    const int card = CardFromMime(e->mimeData());
    if (card < 0) return;
    e->acceptProposedAction();
    // The target card comes first, then the card dropped; they are equal when a card lands on
    // itself.
    emit cardDropped(Card(), card, e->position().toPoint());
}

// --- ClickLabel ---

ClickLabel::ClickLabel(const QString& text, int index, QWidget* parent)
    : QLabel(text, parent), index_(index) {
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(index_);
    QLabel::mouseReleaseEvent(e);
}

}  // namespace brinvale
