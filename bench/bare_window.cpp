// The anchor of the start-up benchmark: a bare Qt window of the main window's size, a label
// shown and painted once, ending on the same seam as the program.
#include "shell/QtExitAfterPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Brinvale");
    label.resize(1440, 900);
    brinvale::ExitAfterPaint::Watch(&label);
    label.show();
    return app.exec();
}
