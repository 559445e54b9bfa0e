// What the table shows, looked at as drawn on the real main window, offscreen: the program icon,
// names from files, the board's dealer and vulnerability markers, the panels' places at many
// sizes and states, captions, card faces and dialogs that fit their texts.
#include "play/frmBidding.h"
#include "shell/frmMain.h"
#include "support/TableFixture.h"
#include "support/TestSupport.h"
#include "table/Layout.h"
#include "table/QtCardFaces.h"
#include "table/QtGridScroll.h"
#include "table/frmShow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : TableFixture {
    explicit Fixture(const QString& library = "Default", bool cardsFaces = true, int design = 0,
                     bool autoMakeable = false)
        : TableFixture(library, cardsFaces, design, autoMakeable) {
        WriteBytes(dir.path() + "/" + library + "/008.txt", OneSuitEachBoardFile());  // 1 to 8
        Open();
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

// Every visible panel in its normal place, the hand frames included: no two may cover each
// other. A panel enlarged by its "v" toggle lies in front by design and is left out.
QStringList Overlaps(frmMain& w) {
    QList<QWidget*> all{w.fraHands[0], w.fraHands[1], w.fraHands[2], w.fraHands[3],
                        w.fraHands[4], w.fraEdit, w.fraCommands, w.fraBoard, w.fraStats,
                        w.fraTricks};
    if (PanelIsNormal(w.cmdMake->text())) all << w.fraMakeable;
    if (PanelIsNormal(w.cmdBidPanel->text())) all << w.fraBids;
    if (PanelIsNormal(w.cmdTraveller->text())) all << w.fraTraveller;
    QList<QWidget*> shown;
    for (QWidget* p : all)
        if (p->isVisible()) shown << p;
    QStringList out;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out << shown[i]->objectName() + " x " + shown[j]->objectName();
    return out;
}

// The rightmost pixel of the caption row of a hand frame that is not the frame's colour.
int CaptionInkRight(frmMain& w, int seat) {
    HandFrame* f = w.fraHands[seat];
    const QImage img = f->grab().toImage();
    const int rows = QFontMetrics(f->font()).height();
    int right = -1;
    const QColor back = f->BackColour();
    for (int y = 2; y < rows; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) +
                    qAbs(c.blue() - back.blue()) > 120)
                right = std::max(right, x);
        }
    return right;
}

// The columns of a face whose rank line holds ink: where its rank ends.
int RankInkRight(const QImage& face, int rankRows) {
    int right = -1;
    for (int y = 1; y < rankRows; ++y)
        for (int x = 1; x < face.width() - 1; ++x) {
            const QColor c = face.pixelColor(x, y);
            const bool white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
            const bool outline = c.blue() > 200 && c.red() < 60 && c.green() < 60;
            if (!white && !outline) right = std::max(right, x);
        }
    return right;
}

}  // namespace

class TestTableAsShown : public QObject {
    Q_OBJECT
private slots:
    void programIconOnEveryWindow();
    void namesFromFilesStayLiteral();
    void markersFollowTheBoardNumber();
    void panelsNeverCoverEachOther_data();
    void panelsNeverCoverEachOther();
    void makeableBesideTheStatisticsAfterAnEmptyBoard();
    void captionsKeepTheirValuesBesideTheHideButtons();
    void tenShowsBesideTheNextCard_data();
    void tenShowsBesideTheNextCard();
    void dialogsHoldTheirTitles();
    void dialogsOpenOverTheWindow_data();
    void dialogsOpenOverTheWindow();
    void dialogsOpenInsideTheScreen_data();
    void dialogsOpenInsideTheScreen();
    void gridHeaderStaysInView();
    void resultsFitTheirEntries_data();
    void resultsFitTheirEntries();
};

// The icon is the application's: the main window, a dialog of the table and any new window show
// the ace of clubs, not the platform's generic icon.
void TestTableAsShown::programIconOnEveryWindow() {
    Fixture f;
    const QImage expected = IconImage(ProgramIcon());
    // It is drawn once the main window has shown its first picture.
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QTRY_COMPARE(IconImage(QApplication::windowIcon()), expected);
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

// Every pair of panels at the sizes a user meets, from the minimum up, in normal and presentation
// mode, with the toggles "^" and "v", with and without the traveller; then at the end of play,
// with the tricks panel and a new auction's bidding panel on show.
void TestTableAsShown::panelsNeverCoverEachOther_data() {
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<bool>("presentation");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("traveller");
    for (const QSize s : {QSize(1000, 633), QSize(1229, 666), QSize(1600, 950), QSize(1900, 1000)})
        for (bool p : {false, true})
            for (bool large : {false, true})
                for (bool t : {false, true})
                    QTest::newRow(qPrintable(QString("%1x%2 %3 %4 %5")
                                                 .arg(s.width())
                                                 .arg(s.height())
                                                 .arg(p ? "presentation" : "normal")
                                                 .arg(large ? "v" : "^")
                                                 .arg(t ? "traveller" : "no traveller")))
                        << s << p << large << t;
}

void TestTableAsShown::panelsNeverCoverEachOther() {
    QFETCH(QSize, inner);
    QFETCH(bool, presentation);
    QFETCH(bool, large);
    QFETCH(bool, traveller);
    Fixture f;
    frmMain& w = *f.w;
    f.m.nBids = 4;
    for (int k = 1; k <= 4; ++k) f.m.Bids[size_t(k)] = k == 1 ? "1S" : "Pass";
    w.GetContract();
    w.Display(false);
    w.fraMakeable->show();
    if (traveller) w.fraTraveller->show();
    f.ShowInner(inner.width(), inner.height());
    if (presentation) w.mnuPresentation->trigger();
    if (large)
        for (QPushButton* b : {w.cmdMake, w.cmdBidPanel, w.cmdTraveller}) b->click();
    QVERIFY(w.fraStats->isVisible() && w.fraBids->isVisible() && w.fraMakeable->isVisible());
    QVERIFY2(Overlaps(w).isEmpty(), qPrintable(Overlaps(w).join(", ")));

    // Played to the end, then a new auction from the bidding box.
    QTest::mouseClick(w.cmdPlay, Qt::LeftButton);
    QVERIFY(f.m.PlayMode);
    QTest::mouseClick(w.cmdClaim, Qt::LeftButton);
    QVERIFY(w.fraTricks->isVisible());
    QVERIFY2(Overlaps(w).isEmpty(), qPrintable(Overlaps(w).join(", ")));
    bool ran = false;
    QTimer::singleShot(0, &w, [&ran] {
        auto* box = qobject_cast<frmBidding*>(QApplication::activeModalWidget());
        if (!box) return;
        ran = true;
        box->cmdOK->click();
    });
    QTest::mouseClick(w.cmdBidding, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(w.fraBids->isVisible() && w.fraTricks->isVisible());
    QVERIFY2(Overlaps(w).isEmpty(), qPrintable(Overlaps(w).join(", ")));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// The layout ran on an empty board (no statistics); the next board brings the statistics and the
// makeable panel back: the makeable panel stands beside the statistics at once.
void TestTableAsShown::makeableBesideTheStatisticsAfterAnEmptyBoard() {
    Fixture f("Default", true, 0, true);
    frmMain& w = *f.w;
    f.ShowInner(1600, 950);
    QVERIFY(w.fraMakeable->isVisible());
    w.cmbBoard->setCurrentIndex(1);  // board 2: no file
    QVERIFY(!w.fraStats->isVisible());
    f.ShowInner(1610, 950);
    w.cmbBoard->setCurrentIndex(0);
    QVERIFY(w.fraStats->isVisible() && w.fraMakeable->isVisible());
    QVERIFY2(!w.fraMakeable->geometry().intersects(w.fraStats->geometry()),
             qPrintable(Overlaps(w).join(", ")));
    QVERIFY(w.fraMakeable->x() > w.fraStats->geometry().right());
}

// At the minimum size every caption keeps clear of its hide button and keeps its values.
void TestTableAsShown::captionsKeepTheirValuesBesideTheHideButtons() {
    Fixture f;
    frmMain& w = *f.w;
    f.ShowInner(1000, 633);
    for (int seat = 0; seat < 4; ++seat) {
        const QString drawn = w.fraHands[seat]->DrawnCaption();
        QVERIFY2(drawn.endsWith("LTC=" + QString::number(f.m.LTC[seat])), qPrintable(drawn));
        QVERIFY2(drawn.contains("HCP=" + QString::number(f.m.HCP[seat])), qPrintable(drawn));
        const int hideLeft = w.cmdHide[seat]->x() - w.fraHands[seat]->x();
        const int ink = CaptionInkRight(w, seat);
        QVERIFY2(ink > 0 && ink < hideLeft, qPrintable(QString("seat %1: caption ink to %2, button at %3")
                                                           .arg(seat).arg(ink).arg(hideLeft)));
    }
}

// The ten lies under the nine in North's row of thirteen spades: its "10" shows whole in the
// strip the nine leaves free, in every look, at the minimum size.
void TestTableAsShown::tenShowsBesideTheNextCard_data() {
    QTest::addColumn<bool>("cardsFaces");
    QTest::addColumn<int>("design");
    QTest::addColumn<bool>("presentation");
    for (bool p : {false, true}) {
        const QString mode = p ? " presentation" : "";
        QTest::newRow(qPrintable("Standard" + mode)) << true << 0 << p;
        QTest::newRow(qPrintable("Simplified" + mode)) << true << 1 << p;
        QTest::newRow(qPrintable("Characters" + mode)) << false << 1 << p;
    }
}

void TestTableAsShown::tenShowsBesideTheNextCard() {
    QFETCH(bool, cardsFaces);
    QFETCH(int, design);
    QFETCH(bool, presentation);
    Fixture f("Default", cardsFaces, design);
    frmMain& w = *f.w;
    f.ShowInner(1000, 633);
    if (presentation) w.mnuPresentation->trigger();
    CardPicture* ten = w.picCards[CardNumber(Spades, 4)];
    CardPicture* nine = w.picCards[CardNumber(Spades, 5)];
    QCOMPARE(ten->parentWidget(), nine->parentWidget());
    if (!cardsFaces) {
        QVERIFY(nine->x() >= ten->x() + ten->width());
        return;
    }
    const int strip = nine->x() - ten->x();
    const QImage face = ten->Image().toImage();
    // Standard: the corner index; Simplified: the rank line, the upper part of the face.
    const int rankRows = design == 0 ? 14 : face.height() / 2;
    QImage rankPart = face.copy(0, 0, design == 0 ? 16 : face.width(), face.height());
    const int right = RankInkRight(rankPart, rankRows);
    QVERIFY2(right > 0 && right < strip,
             qPrintable(QString("the ten's rank reaches %1, the nine covers from %2").arg(right).arg(strip)));
}

// Each dialog of the table is wide enough for its title.
void TestTableAsShown::dialogsHoldTheirTitles() {
    Fixture f;
    frmShow show(f.m, [](int, bool) {}, f.w.get());
    QFont title = QApplication::font();
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(show.windowTitle()) + 150;
    QVERIFY2(show.width() >= needed, qPrintable(QString("%1 < %2").arg(show.width()).arg(needed)));
}

// Each dialog of the table opened by its command lies wholly inside the screen's free area, also
// when the place it takes over the table (Rotate/Swap at the top of South's frame) runs past the
// bottom of the screen.
void TestTableAsShown::dialogsOpenInsideTheScreen_data() {
    QTest::addColumn<int>("command");
    const char* names[] = {"Swap/rotate", "Generate", "Options", "Suits"};
    for (int c = 0; c < 4; ++c) QTest::newRow(names[c]) << c;
}

// The outer place of the modal dialog `open` shows, read once it is up and settled (one Qt
// centred is moved in after it is shown), then closed; null when none opened.
static QRect OpenedDialog(frmMain& w, const std::function<void()>& open) {
    QRect opened;
    QTimer::singleShot(0, &w, [&] {
        QTimer::singleShot(0, &w, [&] {
            if (QWidget* dlg = QApplication::activeModalWidget()) {
                opened = dlg->frameGeometry();
                static_cast<QDialog*>(dlg)->reject();
            }
        });
    });
    open();
    return opened;
}

// A dialog the program gives no place of its own opens centred over the window, as any dialog
// of the desktop does, when there is room for it there.
void TestTableAsShown::dialogsOpenOverTheWindow_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Options") << 2;
    QTest::newRow("Suits") << 3;
}

void TestTableAsShown::dialogsOpenOverTheWindow() {
    QFETCH(int, command);
    Fixture f;
    frmMain& w = *f.w;
    f.ShowInner(700, 600);
    const QRect screen = w.screen()->availableGeometry();
    w.move(screen.center() - w.rect().center());
    QTRY_VERIFY(std::abs(w.geometry().center().x() - screen.center().x()) < 4);
    const QRect opened = OpenedDialog(w, [&] { (command == 2 ? w.mnuOptions : w.mnuShow)->trigger(); });
    QVERIFY2(!opened.isNull(), "no dialog opened");
    const QPoint off = opened.center() - w.frameGeometry().center();
    QVERIFY2(std::abs(off.x()) < 4 && std::abs(off.y()) < 4,
             qPrintable(QString("opened at %1,%2 %3x%4 over the window at %5,%6 %7x%8")
                            .arg(opened.x()).arg(opened.y()).arg(opened.width()).arg(opened.height())
                            .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

void TestTableAsShown::dialogsOpenInsideTheScreen() {
    QFETCH(int, command);
    Fixture f;
    frmMain& w = *f.w;
    f.ShowInner(1000, 640);
    const QRect screen = w.screen()->availableGeometry();
    // The window as low on the screen as its own height leaves it.
    w.move(w.x(), std::max(0, screen.bottom() - w.frameGeometry().height()));
    QTRY_VERIFY(w.geometry().bottom() > screen.height() / 2);
    const QRect opened = OpenedDialog(w, [&] {
        switch (command) {
        case 0: QTest::mouseClick(w.cmdSwap, Qt::LeftButton); break;
        case 1: QTest::mouseClick(w.cmdGenerate, Qt::LeftButton); break;
        case 2: w.mnuOptions->trigger(); break;
        default: w.mnuShow->trigger(); break;
        }
    });
    QVERIFY2(!opened.isNull(), "no dialog opened");
    QVERIFY2(screen.contains(opened),
             qPrintable(QString("%1,%2 %3x%4 on %5x%6")
                            .arg(opened.x()).arg(opened.y()).arg(opened.width())
                            .arg(opened.height()).arg(screen.width()).arg(screen.height())));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// A long auction scrolls the grid to its end; the seat names stay on top of it.
void TestTableAsShown::gridHeaderStaysInView() {
    Fixture f;
    frmMain& w = *f.w;
    const QStringList calls = QString("1C 1D 1H 1S 1NT 2C 2D 2H 2S 2NT 3C 3D 3H 3S 3NT 4C 4D 4H 4S "
                                      "4NT 5C 5D 5H 5S 5NT 6C 6D 6H 6S Dbl Rdbl Pass Pass Pass")
                                  .split(' ');
    f.m.nBids = int(calls.size());
    for (int k = 0; k < f.m.nBids; ++k) f.m.Bids[size_t(k + 1)] = calls[k];
    w.GetContract();
    w.Display(false);
    f.ShowInner(1000, 633);
    w.Display(false);  // writes the grid and scrolls it to its end
    QTableWidget* grid = w.flexBids;
    QVERIFY(HasVScrollBar(grid));
    const int last = grid->rowCount() - 1;
    const QRect lastCell = grid->visualItemRect(grid->item(last, 0) ? grid->item(last, 0) : grid->item(last, 1));
    QVERIFY(grid->viewport()->rect().contains(lastCell));
    // The top of the grid as drawn: each seat's name on its vulnerability colour (none
    // vulnerable on board 1: green), above the calls.
    const QImage img = grid->grab().toImage();
    for (int col = 0; col < 4; ++col) {
        const int x = grid->viewport()->x() + grid->columnViewportPosition(col) + 3;
        QCOMPARE(img.pixelColor(x, grid->frameWidth() + 2), QColor(0, 255, 0));
    }
    QCOMPARE(grid->horizontalHeader()->isVisible(), true);
    // The header never lies over the first row under it, also after the panel changed size.
    for (QPushButton* b : {w.cmdBidPanel, w.cmdBidPanel}) {
        b->click();
        QApplication::processEvents();
        QCOMPARE(grid->horizontalHeader()->geometry().bottom() + 1, grid->viewport()->y());
        QCOMPARE(grid->horizontalHeader()->height(), grid->rowHeight(1));
    }
}

// Imported results with long names and points with decimals: every traveller column holds its
// widest entry and "-00.00", the player list its longest name (where the board panel leaves it
// the room; its list always), and each seat name lies whole inside its label in the centre frame.
void TestTableAsShown::resultsFitTheirEntries_data() {
    QTest::addColumn<QSize>("inner");
    QTest::newRow("minimum") << QSize(1000, 633);
    QTest::newRow("large") << QSize(1800, 950);
}

void TestTableAsShown::resultsFitTheirEntries() {
    QFETCH(QSize, inner);
    Fixture f("Club");
    f.w.reset();
    WriteBytes(f.dir.path() + "/Club/LIN.txt", ReadBytes(FixturePath("results/long-names/LIN.txt")));
    f.w = std::make_unique<frmMain>(f.m, f.services);
    frmMain& w = *f.w;
    f.ShowInner(inner.width(), inner.height());
    QVERIFY(w.fraTraveller->isVisible());
    QTableWidget* grid = w.flexTraveller;
    const QFontMetrics fm(grid->font());
    bool sawInitials = false, sawDecimals = false;
    for (int c = 0; c < 7; ++c) {
        int widest = c == 5 || c == 6 ? fm.horizontalAdvance("-00.00") : 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c)) {
                widest = std::max(widest, fm.horizontalAdvance(item->text()));
                sawInitials |= item->text().contains('&');
                sawDecimals |= item->text().contains('.');
            }
        QVERIFY2(grid->columnWidth(c) >= widest + 4,
                 qPrintable(QString("column %1: %2 for %3").arg(c).arg(grid->columnWidth(c)).arg(widest)));
    }
    QVERIFY(sawInitials && sawDecimals);
    // The grid and its panel show every column.
    int columns = 0;
    for (int c = 0; c < 7; ++c) columns += grid->columnWidth(c);
    QVERIFY(grid->viewport()->width() >= columns);
    QVERIFY(w.fraTraveller->width() >= grid->x() + grid->width());

    // The player list.
    QComboBox* list = w.cmbLinNames;
    const QFontMetrics lm(list->font());
    int longest = 0;
    for (int i = 0; i < list->count(); ++i) longest = std::max(longest, lm.horizontalAdvance(list->itemText(i)));
    QVERIFY(list->view()->minimumWidth() >= longest);
    const QRect listInWindow(list->mapTo(w.centralWidget(), QPoint(0, 0)), list->size());
    QVERIFY(!listInWindow.intersects(w.fraTableInfo->geometry()));
    if (inner.width() >= 1800) QVERIFY(list->width() >= longest + 20);

    // The seat names, inside the centre frame and whole in their labels.
    const QRect centre = w.fraHands[CentreFrame]->rect();
    for (QLabel* name : w.lblLinData) {
        QVERIFY(name->isVisible());
        QVERIFY2(centre.contains(name->geometry()), qPrintable(name->text()));
        const QFontMetrics nm(name->font());
        QVERIFY2(nm.horizontalAdvance(name->text()) <= name->width(), qPrintable(name->text()));
        QVERIFY2(nm.height() <= name->height(), qPrintable(name->text()));
    }
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

QTEST_MAIN(TestTableAsShown)
#include "tst_TableAsShown.moc"
