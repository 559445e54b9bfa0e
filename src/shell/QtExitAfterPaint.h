#pragma once
// The seam of start-up measurements: with BRINVALE_EXIT_AFTER_PAINT set in the environment, the
// program ends as soon as a given widget has been painted once and the window system has the
// picture. Nothing is saved or asked on the way out; a measurement runs on settings of its own.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <cstdlib>

namespace brinvale {

class ExitAfterPaint : public QObject {
public:
    // Watches `w` when the variable is set; otherwise does nothing.
    static void Watch(QWidget* w) {
        if (w && qEnvironmentVariableIsSet("BRINVALE_EXIT_AFTER_PAINT")) new ExitAfterPaint(w);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == watched_ && e->type() == QEvent::Paint) painted_ = true;
        // A window paints its widgets and sends the picture to the window system while it
        // handles one of these: the program ends once that pass has painted the widget. Work
        // queued meanwhile is not done, so that only what came before the picture is measured.
        if ((e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest) &&
            o->isWindowType() && !handling_) {
            if (painted_) return true;  // no second picture while the program ends
            handling_ = true;
            o->event(e);
            handling_ = false;
            if (painted_) {
                QCoreApplication::removePostedEvents(nullptr);
                QGuiApplication::sync();  // the server has handled the picture
                std::_Exit(0);
            }
            return true;
        }
        return false;
    }

private:
    explicit ExitAfterPaint(QWidget* w) : QObject(w), watched_(w) {
        qApp->installEventFilter(this);
    }
    QWidget* watched_;
    bool painted_ = false;
    bool handling_ = false;
};

}  // namespace brinvale
