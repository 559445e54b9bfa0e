#pragma once
// Window tests: act on a modal dialog once its loop runs, so no test waits on a dialog.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace brinvale::test {

// Acts on the dialog of type D once its modal loop runs.
template <class D>
void WhenShown(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY2(d, "the dialog did not open");
        act(d);
    });
}

}  // namespace brinvale::test
