#include "table/QtCardFaces.h"

#include "shell/Errors.h"
#include "shell/QtTableWidgets.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTimer>

#include <cmath>

namespace brinvale {

namespace {

constexpr double PxPerTw = 1.0 / TwipsPerPixel;

const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Navy(0, 0, 128);

// Indexed by suit number: 0 spades, 1 hearts, 2 diamonds, 3 clubs. The code points do not run in
// that order, so they cannot be computed from the number.
const QString SuitGlyph[4] = {QString(QChar(0x2660)), QString(QChar(0x2665)),
                              QString(QChar(0x2666)), QString(QChar(0x2663))};

QColor FaceSuitColour(int suit) { return (suit == 1 || suit == 2) ? Red : Qt::black; }

// The rank as the corner index shows it.
QString IndexText(int rankPos) {
    // rankPos runs from 0 (ace) to 12 (two) and indexes the table directly, so callers must keep
    // to that range.
    static const char* names[13] = {"A", "K", "Q", "J", "10", "9", "8",
                                    "7", "6", "5", "4", "3", "2"};
    return QString::fromLatin1(names[rankPos]);
}

// A suit pip of `size` pixels' glyph height centred on `centre`, upside down when asked.
void DrawPip(QPainter& p, int suit, QPointF centre, double size, bool upsideDown) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(size))));
    QPainterPath path;
    // The glyph is taken as an outline, because its ink box, unlike a text line's box, allows
    // exact centring whatever the font's side bearings.
    path.addText(0, 0, f, SuitGlyph[suit]);
    const QRectF b = path.boundingRect();
    p.save();
    // Applies to the glyph from the last call to the first: its centre goes to the origin, is
    // turned there, then moves to `centre`, so a turned pip keeps its place.
    p.translate(centre);
    if (upsideDown) p.rotate(180);
    p.translate(-b.center());
    p.fillPath(path, FaceSuitColour(suit));
    p.restore();
}

// Rank index and small pip in the top left corner; the painter is turned for the other corner.
void DrawCornerIndex(QPainter& p, int suit, int rankPos) {
    const QString text = IndexText(rankPos);
    QFont f(text.size() > 1 ? QStringLiteral("Liberation Sans Narrow")
                            : QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(12);
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    p.save();
    p.translate(QPointF(7.5, 8) - b.center());
    p.fillPath(path, FaceSuitColour(suit));
    p.restore();
    DrawPip(p, suit, QPointF(7.5, 20.5), 8, false);
}

// Pip places for 2..10 as (column, row) fractions of the pip area; rows below the middle are
// turned upside down, as on a real card.
struct Pip { double x, y; };
std::vector<Pip> PipLayout(int count) {
    const double L = 0, C = 0.5, R = 1;
    switch (count) {
        case 2: return {{C, 0}, {C, 1}};
        case 3: return {{C, 0}, {C, 0.5}, {C, 1}};
        case 4: return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
        case 5: return {{L, 0}, {R, 0}, {C, 0.5}, {L, 1}, {R, 1}};
        case 6: return {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 7: return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 8:
            return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {C, 0.75}, {L, 1}, {R, 1}};
        case 9:
            return {{L, 0},       {R, 0},       {L, 1.0 / 3}, {R, 1.0 / 3}, {C, 0.5},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {L, 1},       {R, 1}};
        case 10:
            return {{L, 0},       {R, 0},       {C, 1.0 / 6}, {L, 1.0 / 3}, {R, 1.0 / 3},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {C, 5.0 / 6}, {L, 1},       {R, 1}};
        default: return {};
    }
}

// The upper half of a court figure inside the court frame (x 14..57, y 10..48); the lower half
// is the same turned about the card's middle.
void DrawCourtHalf(QPainter& p, int suit, int rankPos) {
    const QColor robe = rankPos == 1 ? Red : rankPos == 2 ? Blue : Yellow;
    const QColor trim = rankPos == 3 ? Red : Yellow;
    p.setPen(QPen(Qt::black, 1));
    // Shoulders and robe down to the middle line.
    QPolygonF body;
    body << QPointF(21, 48) << QPointF(23, 36) << QPointF(30, 33) << QPointF(41, 33)
         << QPointF(48, 36) << QPointF(50, 48);
    p.setBrush(robe);
    p.drawPolygon(body);
    // A band of trim down the robe's front.
    p.setBrush(trim);
    p.drawRect(QRectF(33, 33, 5, 15));
    // Head.
    p.setBrush(Qt::white);
    // Spans y 20 to 32: it ends just above the shoulders at 33, and the hat painted later covers
    // its top.
    p.drawEllipse(QPointF(35.5, 26), 5.5, 6);
    // Crowns for king and queen, a cap for the jack.
    p.setBrush(rankPos == 3 ? Navy : Yellow);
    QPolygonF hat;
    if (rankPos == 1) {
        hat << QPointF(29.5, 21) << QPointF(29.5, 13) << QPointF(32, 17) << QPointF(35.5, 12)
            << QPointF(39, 17) << QPointF(41.5, 13) << QPointF(41.5, 21);
    } else if (rankPos == 2) {
        hat << QPointF(30.5, 21) << QPointF(31, 16) << QPointF(33, 18) << QPointF(35.5, 15)
            << QPointF(38, 18) << QPointF(40, 16) << QPointF(40.5, 21);
    } else {
        hat << QPointF(29, 22) << QPointF(30, 17) << QPointF(38, 15) << QPointF(44, 18)
            << QPointF(42, 22);
    }
    p.drawPolygon(hat);
    // Eyes.
    p.setBrush(Qt::black);
    p.drawPoint(QPointF(33.5, 26));
    p.drawPoint(QPointF(37.5, 26));
    // The suit beside the head.
    DrawPip(p, suit, QPointF(20.5, 17.5), 10, false);
}

// A card of W x H pixels in the card's colour, one black pixel of border, corners cut by `cut`.
void DrawCardOutline(QPainter& p, int W, int H, int cut, const QColor& inside) {
    // The far edges are at W - 1 and H - 1, since a one-pixel line drawn at W would fall outside
    // the image. What the caller painted beforehand stays visible in the cut corners.
    QPolygon card;
    card << QPoint(cut, 0) << QPoint(W - 1 - cut, 0) << QPoint(W - 1, cut)
         << QPoint(W - 1, H - 1 - cut) << QPoint(W - 1 - cut, H - 1) << QPoint(cut, H - 1)
         << QPoint(0, H - 1 - cut) << QPoint(0, cut);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(inside);
    p.drawPolygon(card);
}

// The back's pattern: black dots `step` pixels apart, every other row shifted.
void DrawBackDots(QPainter& p, int W, int H, int step) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // With step 4 the rows are y 5, 9, 13 and so on; y / step is 1 at y 5, which shifts that row
    // by 2 to start at x 7, while row 9 starts at x 5. Both loops stop `step` short of the far
    // edges.
    for (int y = step + 1; y < H - step; y += step)
        for (int x = step + 1 + (y / step) % 2 * (step / 2); x < W - step; x += step)
            p.drawRect(x, y, 1, 1);
}

// The fill must come first and cover everything, because a new QPixmap starts with undefined
// contents.
void DrawFrameAndBorder(QPainter& p, const QColor& inside) {
    // Green outside the cut corners.
    p.fillRect(0, 0, FaceImageWidthPx, FaceImageHeightPx, Green);
    DrawCardOutline(p, FaceImageWidthPx, FaceImageHeightPx, 2, inside);
}

QPixmap DrawCardFace(int suit, int rankPos) {
    QPixmap pm(FaceImageWidthPx, FaceImageHeightPx);
    QPainter p(&pm);
    DrawFrameAndBorder(p, Qt::white);
    // Switched on only after the border, whose cut corners would otherwise blend into the green.
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF middle(FaceImageWidthPx / 2.0, FaceImageHeightPx / 2.0);

    DrawCornerIndex(p, suit, rankPos);
    // Turning the painter half round about the middle sends the corner point (7.5, 8) to the same
    // distance from the bottom right corner.
    p.save();
    p.translate(middle);
    p.rotate(180);
    p.translate(-middle);
    DrawCornerIndex(p, suit, rankPos);
    p.restore();

    if (rankPos == 0) {
        DrawPip(p, suit, middle, 34, false);
    } else if (rankPos <= 3) {
        p.setPen(QPen(FaceSuitColour(suit), 1));
        p.setBrush(Qt::NoBrush);
        // Half-pixel coordinates centre the one-pixel pen on whole pixels, so the smoothed lines
        // stay sharp.
        p.drawRect(QRectF(14.5, 10.5, 42, 75));
        // Both halves use the same coordinates; they meet only if the image's middle is (35.5,
        // 48), the centre of the frame above, so the literals here depend on the face size.
        for (int half = 0; half < 2; ++half) {
            p.save();
            if (half == 1) {
                p.translate(middle);
                p.rotate(180);
                p.translate(-middle);
            }
            // Set after the turn, so the clip turns too and each half stays between its side of
            // the frame and the middle line. The restore lifts it before that line is drawn.
            p.setClipRect(QRectF(15, 11, 41, 37));
            DrawCourtHalf(p, suit, rankPos);
            p.restore();
        }
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(15, 48), QPointF(56, 48));
    } else {
        const int count = 14 - rankPos;  // rank index 4 is the ten .. 12 the two
        // Centres of the outermost pips. The seven's middle pip at (0.5, 0.25) lands on x 23 +
        // 12.5 = 35.5 and y 15 + 16.5 = 31.5.
        const double x0 = 23, x1 = 48, y0 = 15, y1 = 81;
        for (const Pip& pip : PipLayout(count)) {
            const QPointF c(x0 + pip.x * (x1 - x0), y0 + pip.y * (y1 - y0));
            DrawPip(p, suit, c, 14, pip.y > 0.5);
        }
    }
    return pm;
}

QPixmap DrawJoker(const QColor& colour) {
    QPixmap pm(FaceImageWidthPx, FaceImageHeightPx);
    QPainter p(&pm);
    DrawFrameAndBorder(p, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(17);
    QPainterPath path;
    path.addText(0, 0, f, QStringLiteral("Joker"));
    const QRectF b = path.boundingRect();
    const QPointF middle(FaceImageWidthPx / 2.0, FaceImageHeightPx / 2.0);
    // The word is centred 18 pixels above the middle; in the second pass the painter is turned
    // before that shift, so the copy lands 18 pixels below, upside down.
    for (int half = 0; half < 2; ++half) {
        p.save();
        p.translate(middle);
        if (half == 1) p.rotate(180);
        p.translate(QPointF(0, -18) - b.center());
        p.fillPath(path, colour);
        p.restore();
    }
    return pm;
}

QPixmap DrawBack() {
    QPixmap pm(FaceImageWidthPx, FaceImageHeightPx);
    QPainter p(&pm);
    DrawFrameAndBorder(p, Green);
    DrawBackDots(p, FaceImageWidthPx, FaceImageHeightPx, 4);
    return pm;
}

}  // namespace

double TextWidthTw(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text) * TwipsPerPixel;
}

double TextHeightTw(const QFont& font) { return QFontMetricsF(font).height() * TwipsPerPixel; }

QPixmap StandardFaceImage(int number) {
    const FaceImage face = DescribeFaceImage(number);  // raises for a number outside 1..55
    // Filled on demand and kept for the whole run, for use on the GUI thread like pixmaps in
    // general. QPixmap is implicitly shared, so a caller painting on its copy leaves the cached
    // one as it was.
    static QHash<int, QPixmap> cache;
    auto it = cache.find(number);
    if (it != cache.end()) return *it;
    QPixmap pm;
    switch (face.kind) {
        case FaceImage::Card: pm = DrawCardFace(face.Suit, face.RankPos); break;
        case FaceImage::RedJoker: pm = DrawJoker(Red); break;
        case FaceImage::BlackJoker: pm = DrawJoker(Qt::black); break;
        case FaceImage::Back: pm = DrawBack(); break;
    }
    cache.insert(number, pm);
    return pm;
}

// Four colours, unlike FaceSuitColour: hearts red, diamonds orange, clubs blue; spades and any
// other number get black.
QColor SimplifiedSuitColour(int suit) {
    switch (suit) {
        case 1: return QColor(255, 0, 0);
        case 2: return QColor(255, 140, 0);
        case 3: return QColor(0, 0, 215);
        default: return QColor(0, 0, 0);
    }
}

namespace {

// The outline of a suit symbol set at the origin. A deck draws each of the four symbols 13 times
// in one font, and laying out the text is most of the time a face takes to draw.
QPainterPath SymbolOutline(const QFont& font, const QString& symbol) {
    static QHash<QString, QPainterPath> outlines;
    const QString key = font.key() + QChar(0) + symbol;
    auto it = outlines.find(key);
    if (it == outlines.end()) {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, symbol);
        it = outlines.insert(key, path);
    }
    return *it;
}

QPixmap DrawSimplified(int suit, const QString& rankName, const QString& symbol, double points,
                       bool sample, double* heightTw) {
    const double size = points;
    const QFont rankFont = QtFont(QStringLiteral("Arial"), size, true);
    const QFont symbolFont = QtFont(QStringLiteral("Symbol"), size, true);
    const bool ten = rankName == QStringLiteral("10");

    SimplifiedMetrics m;
    m.Width10 = TextWidthTw(rankFont, QStringLiteral("10"));
    m.Width1 = TextWidthTw(rankFont, QStringLiteral("1"));
    m.RankWidth = TextWidthTw(rankFont, rankName);
    m.RankLine = TextHeightTw(rankFont);
    m.SymbolWidth = TextWidthTw(symbolFont, symbol);
    m.SymbolLine = TextHeightTw(symbolFont);
    const SimplifiedGeometry g = sample ? SimplifiedSample(m) : SimplifiedFace(ten, m);
    if (heightTw) *heightTw = g.Height;

    QPixmap pm(std::max(1, Px(g.Width)), std::max(1, Px(g.Height)));
    pm.fill(Qt::white);
    // Rounded to pixels, the outline's right and bottom edges can fall on the first pixel past
    // the face: they are kept on its last one.
    const int outlineRight = std::min(Px(g.OutlineRight), pm.width() - 1);
    const int outlineBottom = std::min(Px(g.OutlineBottom), pm.height() - 1);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(SimplifiedSuitColour(suit));
    // A printed line's top sits at the print position.
    const double rankBase = QFontMetricsF(rankFont).ascent();
    p.setFont(rankFont);
    if (ten) {
        p.drawText(QPointF(g.RankX * PxPerTw, rankBase), QStringLiteral("1"));
        p.drawText(QPointF(g.ZeroX * PxPerTw, rankBase), QStringLiteral("0"));
    } else {
        p.drawText(QPointF(g.RankX * PxPerTw, rankBase), rankName);
    }
    // The suit glyphs of our symbol font stand higher and larger in their line than the face's
    // proportions allow: the glyph is kept between the rank's foot and the outline, shrunk to
    // that room when it is taller, and centred in the rank column.
    const QPainterPath glyph =
        SymbolOutline(symbolFont, symbol)
            .translated(g.SymbolX * PxPerTw, g.SymbolY * PxPerTw + QFontMetricsF(symbolFont).ascent());
    const QRectF ink = glyph.boundingRect();
    const double rankFoot = rankBase + 1;
    const double bottom = outlineBottom - 1.5;
    const double top = std::max(ink.top(), rankFoot);
    const double room = bottom - top;
    const double scale = (room > 0 && ink.height() > room) ? room / ink.height() : 1.0;
    const double columnCentre = g.ColumnWidth * PxPerTw / 2;
    QTransform t;
    t.translate(columnCentre, top);
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.top());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(t.map(glyph), SimplifiedSuitColour(suit));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Blue, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, outlineRight, outlineBottom));
    return pm;
}

}  // namespace

QPixmap SimplifiedFacePixmap(int suit, const QString& rankName, const QString& symbol,
                             double points, double* heightTw) {
    return DrawSimplified(suit, rankName, symbol, points, false, heightTw);
}

QPixmap SimplifiedSamplePixmap(const QString& heart) {
    return DrawSimplified(1, QStringLiteral("K"), heart, SimplifiedSamplePoints, true, nullptr);
}

QPixmap CharacterBoxPixmap(double widthTw, double heightTw, const QString& rankName,
                           const QFont& font, const QColor& fore, const QColor& back,
                           double zeroXTw) {
    QPixmap pm(std::max(1, Px(widthTw)), std::max(1, Px(heightTw)));
    pm.fill(back);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(fore);
    const double base = QFontMetricsF(font).ascent();
    if (rankName == QStringLiteral("10")) {
        p.drawText(QPointF(0, base), QStringLiteral("1"));
        p.drawText(QPointF(zeroXTw * PxPerTw, base), QStringLiteral("0"));
    } else {
        p.drawText(QPointF(0, base), rankName);
    }
    return pm;
}

QPixmap SuitSymbolPixmap(double widthTw, double heightTw, const QString& symbol, const QFont& font,
                         const QColor& fore, const QColor& back) {
    QPixmap pm(std::max(1, Px(widthTw)), std::max(1, Px(heightTw)));
    pm.fill(back);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(fore);
    // drawText takes the baseline, so starting at the ascent puts the line's top at y 0.
    p.drawText(QPointF(0, QFontMetricsF(font).ascent()), symbol);
    return pm;
}

QPixmap CardBackPixmap(int widthPx, int heightPx) {
    // The minimum keeps the cut corners apart: with a width of 4 the top edge still runs from x 1
    // to 2. At that size no dots are drawn.
    QPixmap pm(std::max(widthPx, 4), std::max(heightPx, 4));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    DrawCardOutline(p, pm.width(), pm.height(), 1, Green);
    DrawBackDots(p, pm.width(), pm.height(), 3);
    return pm;
}

QIcon ProgramIcon() {
    const QPixmap ace = StandardFaceImage(CardImageNumber(3, 0));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap square(size, size);
        square.fill(Qt::transparent);
        QPainter p(&square);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QPixmap scaled =
            ace.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A card narrower than the square is centred in it: 24 pixels wide in 32 leaves 4 on each
        // side.
        p.drawPixmap((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
        p.end();
        icon.addPixmap(square);
    }
    return icon;
}

void SetApplicationIcon() {
    // The null test comes first because the icon's pixmaps need an application. An icon set
    // earlier, by this function or elsewhere, is kept.
    if (qApp && QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
}

namespace {

class IconAfterPaint : public QObject {
public:
    explicit IconAfterPaint(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            // Queued: the paint is flushed to the screen first.
            QTimer::singleShot(0, qApp, [] { SetApplicationIcon(); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void SetApplicationIconAfterPaint(QWidget* w) {
    if (qApp && QApplication::windowIcon().isNull() && w) new IconAfterPaint(w);
}

}  // namespace brinvale
