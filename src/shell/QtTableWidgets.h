#pragma once
// The small widgets the main window's table is made of: hand frames that paint their own back
// colour, border and caption, card pictures that show a persistent image and can be clicked or
// dragged, and plain picture boxes. Positions everywhere else are twips; this file holds the one
// conversion to pixels.

#include "model/ModBrinvale.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QMimeData>
#include <QWidget>

#include <cmath>

namespace brinvale {

constexpr int TwipsPerPixel = 15;

// Twips to pixels (rounded to the nearest pixel) and back.
inline int Px(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
inline double Tw(int pixels) { return double(pixels) * TwipsPerPixel; }

// Place and size a widget in twips, relative to its container.
void SetTwipsGeometry(QWidget* w, double left, double top, double width, double height);
void MoveTwips(QWidget* w, double left, double top);
void ResizeTwips(QWidget* w, double width, double height);
inline double LeftTw(const QWidget* w) { return Tw(w->x()); }
inline double TopTw(const QWidget* w) { return Tw(w->y()); }
inline double WidthTw(const QWidget* w) { return Tw(w->width()); }
inline double HeightTw(const QWidget* w) { return Tw(w->height()); }

// A colour of the program (red in the low byte; top bit a system colour) as a QColor.
QColor QtColour(Colour c);
// A stored font as a QFont. "Symbol" (the suit-symbol font) becomes a font that has the suits.
QFont QtFont(const FontSpec& f);
QFont QtFont(const QString& name, double points, bool bold = false);

// A text from a file (a library or player name) as a button or frame caption: an "&" stays an
// "&" and never becomes a shortcut.
inline QString LiteralCaption(QString text) { return text.replace('&', QStringLiteral("&&")); }

// The mime type a dragged card picture carries: the card number as decimal text.
constexpr const char* CardMimeType = "application/x-brinvale-card";

// One of the five frames of the table (0..3 the hands, 4 the centre). It paints its back colour,
// a single-line border when asked and its caption in its own font and fore colour at the top
// left. Clicks and dropped card pictures are handed on as signals.
class HandFrame : public QFrame {
    Q_OBJECT
public:
    HandFrame(int index, QWidget* parent);
    int Index() const { return index_; }

    void SetBackColour(const QColor& c);
    QColor BackColour() const { return back_; }
    void SetCaption(const QString& text);
    const QString& Caption() const { return caption_; }
    // The caption keeps left of `pixels` from the frame's left edge (the hide button stands at
    // the right); 0: the whole width. What does not fit gives way from the front, so the values
    // at the end stay: the seat's name first, then as much as needs be.
    void SetCaptionRoom(int pixels);
    QString DrawnCaption() const;
    QFont CaptionFont() const;  // the frame's font, or smaller where the caption needs it
    void SetBorder(bool on);
    bool Border() const { return border_; }
    void SetForeColour(const QColor& c);

signals:
    void clicked(int index);
    // A card picture was dropped; `pos` is the drop point in this frame, in pixels.
    void cardDropped(int index, int card, QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    static constexpr double MinCaptionPoints = 8;
    int CaptionWidthRoom() const;
    int index_;
    QColor back_;
    QColor fore_;
    QString caption_;
    int captionRoom_ = 0;
    bool border_ = true;
};

// A picture box: shows a persistent image (the pixmap it was last given) and takes its size.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, int index = 0);
    int Index() const { return index_; }
    // Shows the image and takes its size.
    void SetImage(const QPixmap& image);
    const QPixmap& Image() const { return image_; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int index_;
    QPixmap image_;
};

// One of the 52 card pictures. With the automatic drag mode a press and a move start a drag of
// the card; with the manual one a press is only a click. A card picture dropped on another one is
// handed on as a signal (the edit code treats it as a drop on the frame that holds the target).
class CardPicture : public PictureBox {
    Q_OBJECT
public:
    CardPicture(int card, QWidget* parent);
    int Card() const { return Index(); }
    void SetDragAutomatic(bool on) { dragAutomatic_ = on; }
    bool DragAutomatic() const { return dragAutomatic_; }

signals:
    void cardDropped(int targetCard, int card, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    bool dragAutomatic_ = false;
    bool pressed_ = false;
    bool dragged_ = false;
    QPoint pressPos_;
};

// A label that answers clicks (the "<" and ">" arrows of the board list).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString& text, int index, QWidget* parent);
    int Index() const { return index_; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int index_;
};

// The card number a drag carries, or -1.
int CardFromMime(const QMimeData* mime);

}  // namespace brinvale

