#include "shell/QtWindowPlacement.h"

#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace brinvale {

namespace {

// The title bar and borders a window of this desktop gets: those of a window already on show
// (a window not yet shown has no frame to measure).
QMargins FrameMargins(const QWidget* w) {
    const QWidget* shown = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!shown || !shown->isVisible()) shown = QApplication::activeWindow();
    if (!shown || shown == w || !shown->isVisible()) return {};
    const QRect outer = shown->frameGeometry(), inner = shown->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom()};
}

// A show event comes just before the window is mapped: it is moved (and cut to the screen's
// size) there, whoever placed it and however.
class OnScreenPlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window coming back from the task bar stays where the user left it.
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
            w->isMaximized() || w->isFullScreen())
            return false;
        const QScreen* screen = QGuiApplication::screenAt(w->geometry().center());
        if (!screen && w->parentWidget()) screen = w->parentWidget()->screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return false;
        const QMargins frame = FrameMargins(w);
        // A dialog nobody placed is centred over its parent by its own show handling, which runs
        // after this filter (a message box also takes its final size there). Moving it here
        // would count as a place given and leave it where it was before, at the screen's corner:
        // its size is cut to the screen now, and it is moved in, where the centring left it
        // partly outside, once it is up.
        if (qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved)) {
            const QSize room = screen->availableGeometry().size().shrunkBy(frame);
            if (w->width() > room.width() || w->height() > room.height())
                w->resize(w->size().boundedTo(room));
            QTimer::singleShot(0, w, [w, frame] {
                const QScreen* on = w->screen();
                if (!on || !w->isVisible()) return;
                const QRect outer = w->geometry().marginsAdded(frame);
                const QRect placed = PlaceInside(outer, on->availableGeometry());
                if (placed != outer) w->setGeometry(placed.marginsRemoved(frame));
            });
            return false;
        }
        const QRect outer = w->geometry().marginsAdded(frame);
        const QRect placed = PlaceInside(outer, screen->availableGeometry());
        if (placed != outer) w->setGeometry(placed.marginsRemoved(frame));
        return false;
    }
};

}  // namespace

void KeepWindowsOnScreen() {
    const QString name = QStringLiteral("KeepWindowsOnScreen");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* placer = new OnScreenPlacer(qApp);
    placer->setObjectName(name);
    qApp->installEventFilter(placer);
}

}  // namespace brinvale
