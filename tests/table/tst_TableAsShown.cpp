// What the table shows, looked at as drawn on the real main window, offscreen: the program icon,
// names from files, the board's dealer and vulnerability markers, the panels' places at many
// sizes and states, captions, card faces and dialogs that fit their texts.
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "table/QtCardFaces.h"
#include "table/frmShow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    explicit Fixture(const QString& library = "Default", bool cardsFaces = true, int design = 0) {
        const QString root = dir.path() + "/";
        settings.Set(SettingsApp, "macro", "filelocation", root);
        settings.Set(SettingsApp, "macro", "library", library);
        settings.Set(SettingsApp, "Brinvale", "CardsFaces", cardsFaces ? "True" : "False");
        settings.Set(SettingsApp, "Brinvale", "CardDesign", QString::number(design));
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        QDir(dir.path()).mkpath(library);
        WriteBytes(root + library + "/001.txt", OneSuitEachBoardFile());
        WriteBytes(root + library + "/008.txt", OneSuitEachBoardFile());  // boards 1 to 8 listed
        w = std::make_unique<frmMain>(m, services);
    }
    void ShowInner(int width, int height) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QSize extra = w->size() - w->centralWidget()->size();
        w->resize(QSize(width, height) + extra);
        QTRY_COMPARE(w->centralWidget()->size(), QSize(width, height));
        w->timResize_Timer();
    }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

QImage IconImage(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

// Pixels inside `r` that are not the colour `back`: what was drawn over a plain background.
int Ink(const QImage& img, const QRect& r, const QColor& back) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) +
                    qAbs(c.blue() - back.blue()) > 60)
                ++n;
        }
    return n;
}

// The seats whose bar in the board panel carries the word DEALER, as drawn.
QList<int> DealerBarsDrawn(frmMain& w) {
    const QImage img = w.fraTableInfo->grab().toImage();
    QList<int> seats;
    for (int seat = 0; seat < 4; ++seat) {
        const QRect bar = w.shpTableVul[seat]->geometry().adjusted(1, 1, -1, -1);
        const QColor back = w.shpTableVul[seat]->palette().color(QPalette::Window);
        if (Ink(img, bar, back) > 10) seats << seat;
    }
    return seats;
}

// The vulnerability drawn: red bars for the vulnerable side (N and E bars stand for the sides).
QString VulnerabilityDrawn(frmMain& w) {
    const QImage img = w.fraTableInfo->grab().toImage();
    auto red = [&](int seat) {
        const QRect bar = w.shpTableVul[seat]->geometry();
        const QColor c = img.pixelColor(bar.left() + 2, bar.top() + 2);
        return c.red() > 200 && c.green() < 60;
    };
    const bool ns = red(North), ew = red(East);
    return ns && ew ? "All" : ns ? "NS" : ew ? "EW" : "None";
}

}  // namespace

class TestTableAsShown : public QObject {
    Q_OBJECT
private slots:
    void programIconOnEveryWindow();
    void namesFromFilesStayLiteral();
    void markersFollowTheBoardNumber();
};

// The icon is the application's: the main window, a dialog of the table and any new window show
// the ace of clubs, not the platform's generic icon.
void TestTableAsShown::programIconOnEveryWindow() {
    Fixture f;
    const QImage expected = IconImage(ProgramIcon());
    QCOMPARE(IconImage(QApplication::windowIcon()), expected);
    QCOMPARE(IconImage(f.w->windowIcon()), expected);
    frmShow show(f.m, [](int, bool) {}, f.w.get());
    show.Form_Load();
    QCOMPARE(IconImage(show.windowIcon()), expected);
    QDialog other;
    QCOMPARE(IconImage(other.windowIcon()), expected);
}

// An "&" in a library name is a letter of the name, not a shortcut; a player name that looks
// like markup is shown as typed.
void TestTableAsShown::namesFromFilesStayLiteral() {
    Fixture f("Bill & Ann");
    f.ShowInner(1000, 640);
    QCOMPARE(f.m.LibraryName, QString("Bill & Ann"));
    QString title = f.w->fraLibrary->title();
    QVERIFY2(QKeySequence::mnemonic(title).isEmpty(), qPrintable(title));
    QCOMPARE(title.replace("&&", "&"), QString("Library - Bill & Ann"));

    // A name in markup: its characters are all drawn, so the ink is as wide as the plain text.
    QLabel* name = f.w->lblLinData[North];
    name->setText("<b>Ann</b>");
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->resize(400, name->height());
    const QImage img = name->grab().toImage();
    int right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(x, y).lightness() < 100) right = std::max(right, x);
    const int plainWidth = QFontMetrics(name->font()).horizontalAdvance("<b>Ann</b>");
    QVERIFY2(right > plainWidth * 3 / 4, qPrintable(QString("ink to %1 of %2").arg(right).arg(plainWidth)));
}

// Whatever puts a board on the table, the marker and the bars are the board number's: a board
// with a file, one without, a random fill.
void TestTableAsShown::markersFollowTheBoardNumber() {
    Fixture f;
    f.ShowInner(1000, 640);
    frmMain& w = *f.w;
    QCOMPARE(DealerBarsDrawn(w), QList<int>{North});  // board 1: North deals, none vulnerable
    QCOMPARE(VulnerabilityDrawn(w), QString("None"));

    // Board 2 has no file: East deals, North-South vulnerable. The empty table hides the board
    // panel, so it is looked at after a random fill completes the deal.
    w.cmbBoard->setCurrentIndex(1);
    QCOMPARE(f.m.BoardNo, 2);
    QTest::mouseClick(w.cmdRandom, Qt::LeftButton);
    QVERIFY(f.m.AllComplete);
    QVERIFY(w.fraTableInfo->isVisible());
    QCOMPARE(w.lblTableBoard->text(), QString("2"));
    QCOMPARE(DealerBarsDrawn(w), QList<int>{East});
    QCOMPARE(VulnerabilityDrawn(w), QString("NS"));

    // Board 4 (West, all vulnerable) reached by the arrow from board 3, neither with a file.
    f.prompter.Expect("Do you want to save changes", Answer::No);
    QTest::mouseClick(w.lblNext[0], Qt::LeftButton);
    QTest::mouseClick(w.lblNext[0], Qt::LeftButton);
    QCOMPARE(f.m.BoardNo, 4);
    QTest::mouseClick(w.cmdRandom, Qt::LeftButton);
    QCOMPARE(DealerBarsDrawn(w), QList<int>{West});
    QCOMPARE(VulnerabilityDrawn(w), QString("All"));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

QTEST_MAIN(TestTableAsShown)
#include "tst_TableAsShown.moc"
