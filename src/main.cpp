// The program: the start procedure takes over from here.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinvale");
    QMainWindow w;
    w.setWindowTitle("Brinvale");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
