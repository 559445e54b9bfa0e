#pragma once
// The seam of start-up measurements: with BRINVALE_EXIT_AFTER_PAINT set in the environment, the
// program ends as soon as a given widget has been painted once and the window system has the
// picture. Nothing is saved or asked on the way out; a measurement runs on settings of its own.
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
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
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Queued: the paint is flushed to the window system once every widget of this pass
            // has painted; sync() waits until the server has handled it.
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    explicit ExitAfterPaint(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    bool done_ = false;
};

}  // namespace brinvale
