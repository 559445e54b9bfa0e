// The main window at the sizes users have, in every card look, with every panel on show: a
// library with results, a board with its table of makeable contracts and a long auction. Each
// panel lies whole inside the window, no two panels in their normal places overlap, and captions
// and grid headings are not cut. The screen is 2560 x 1440 (the test's offscreen configuration),
// so the window takes these sizes as a user's screen gives them.
#include "shell/frmMain.h"
#include "support/TableFixture.h"
#include "support/TestSupport.h"
#include "table/Layout.h"
#include "table/CardFaces.h"
#include "table/QtCardFaces.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace brinvale;
using namespace brinvale::test;

namespace {

enum class Look { Standard, Simplified, Characters };

const char* LookName(Look look) {
    switch (look) {
    case Look::Standard: return "Standard";
    case Look::Simplified: return "Simplified";
    default: return "Characters";
    }
}

// The board file of Club's board 1 as an import leaves it: its deal and auction, no table.
QByteArray WithoutTable(const QByteArray& file) {
    const QList<QByteArray> lines = file.split('\n');
    const int calls = lines.value(16).trimmed().toInt();
    return lines.mid(0, 17 + calls).join('\n') + "\n 0 \r\n";
}

// Where the window opens: "Default" is a library without results, "Club" beside it. A `board`
// other than 1 is a second board of the start library, one Club does not have.
struct Start {
    QString library = "Club";
    int board = 1;
    bool clubTable = true;  // Club's board 1 holds its table, else it is worked out on load
    bool longResult = false;  // Club's first result for board 1 is "3NTxx=", bid by a long name
};

// The pairs results, the chosen player's row for board 1 changed to a redoubled 3NT made, its
// declarer (North) with a long name: a word of the contract line and a seat name each nearly as
// wide as the room for them at the smallest size.
QByteArray PairsResults(bool longResult) {
    QByteArray lin = ReadBytes(FixturePath("results/pairs/LIN.txt"));
    if (longResult)
        lin.replace("Cy Dunn", "Margaret Hildebrandt-Okonkwo")
            .replace("mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|", "mb|3N|mb|d|mb|r|mb|p|mb|p|mb|p|")
            .replace("kopt|10|kops|420||kopns|1||kopew|3||kopc|4S|",
                     "kopt|9|kops|800||kopns|1||kopew|3||kopc|3NTxx|");
    return lin;
}

struct FullTable : TableFixture {
    explicit FullTable(Look look, int symbolSize = 14, const Start& start = {})
        : TableFixture(start.library, look != Look::Characters, look == Look::Simplified ? 1 : 0, true) {
        settings.Set(SettingsApp, "Brinvale", "SuitFontSize", QString::number(symbolSize));
        QDir(dir.path()).mkpath("Club");
        const QByteArray board1 = ReadBytes(FixturePath("boardfile/with-table/001.txt"));
        WriteBytes(dir.path() + "/Club/001.txt", start.clubTable ? board1 : WithoutTable(board1));
        WriteBytes(dir.path() + "/Club/LIN.txt", PairsResults(start.longResult));
        if (start.board != 1)
            WriteBytes(dir.path() + QString("/%1/%2.txt").arg(start.library).arg(start.board, 3, 10, QChar('0')),
                       OneSuitEachBoardFile());
        Open();
        // A long auction: the bidding grid scrolls.
        const QStringList calls =
            QString("1C 1D 1H 1S 1NT 2C 2D 2H 2S 2NT 3C 3D 3H 3S 3NT 4C 4D 4H 4S 4NT 5C 5D 5H 5S "
                    "5NT 6C 6D 6H 6S 6NT 7C 7D 7H 7S 7NT Dbl Pass Pass Pass")
                .split(' ');
        m.nBids = int(calls.size());
        for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = calls[k];
        w->GetContract();
        w->Display(false);
    }
    // The window (menu bar included) at `size`, laid out.
    void ShowWindow(QSize size) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        w->timResize_Timer();
        w->Display(false);
    }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

QString Name(const QWidget* w) { return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(); }

QString Where(const QRect& r) {
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// How a label's text overruns the room it draws in, measured in its own font: on one line, or
// wrapped at its spaces (each word then on a line of its own at the least); empty when whole.
QString TextCut(const QLabel* label) {
    const QRect room = label->contentsRect();
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    if (!label->wordWrap()) {
        const int drawn = fm.horizontalAdvance(text);
        return drawn > room.width() ? QString("%1 in %2").arg(drawn).arg(room.width()) : QString();
    }
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > room.width())
            return QString("\"%1\" %2 in %3").arg(word).arg(fm.horizontalAdvance(word)).arg(room.width());
    const QRect lines = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
    if (lines.height() > room.height() || lines.width() > room.width())
        return QString("%1 in %2").arg(Where(lines), Where(room));
    return {};
}

// The panels of the window; `all` includes those enlarged by their "v" toggle.
QList<QWidget*> Panels(frmMain& w, bool all) {
    QList<QWidget*> panels{w.fraHands[0], w.fraHands[1], w.fraHands[2], w.fraHands[3],
                           w.fraHands[4], w.fraEdit,     w.fraCommands, w.fraBoard,
                           w.fraStats,    w.fraTricks};
    if (all || PanelIsNormal(w.cmdMake->text())) panels << w.fraMakeable;
    if (all || PanelIsNormal(w.cmdBidPanel->text())) panels << w.fraBids;
    if (all || PanelIsNormal(w.cmdTraveller->text())) panels << w.fraTraveller;
    QList<QWidget*> shown;
    for (QWidget* p : panels)
        if (p->isVisible()) shown << p;
    return shown;
}

// A group box's caption as the style lays it out: whole inside the box, clear of the toggle.
QString CaptionFault(QGroupBox* box, const QPushButton* toggle) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = box->alignment();
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const int needed = QFontMetrics(box->font()).horizontalAdvance(box->title());
    if (label.width() < needed || !box->rect().contains(label))
        return Name(box) + " caption cut " + Where(label);
    if (toggle && toggle->isVisible() && label.intersects(toggle->geometry()))
        return Name(box) + " caption under its toggle";
    return {};
}

// Each column of a grid whole inside its viewport (no scroll bar over it), its heading whole in it.
QStringList ColumnFaults(const QString& name, QAbstractItemView* view, QHeaderView* header,
                         const QStringList& headings, const QFont& font) {
    QStringList out;
    if (!view->isVisible()) return out;
    const QFontMetrics fm(font);
    for (int c = 0; c < headings.size(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int left = header->sectionViewportPosition(c), width = header->sectionSize(c);
        if (left < 0 || left + width > view->viewport()->width())
            out << QString("%1 column %2 (%3) cut at %4 of %5")
                       .arg(name).arg(c).arg(headings[c]).arg(left + width).arg(view->viewport()->width());
        if (fm.horizontalAdvance(headings[c]) > width)
            out << QString("%1 heading %2 wider than its column").arg(name, headings[c]);
    }
    return out;
}

// A drawn face keeps its whole blue outline: a blue line along each of its four sides.
bool OutlineWhole(const QImage& face) {
    auto blue = [&](int x, int y) {
        const QColor c = face.pixelColor(x, y);
        return c.blue() > 200 && c.red() < 80 && c.green() < 80;
    };
    auto row = [&](int y) {
        int n = 0;
        for (int x = 0; x < face.width(); ++x) n += blue(x, y);
        return n >= face.width() * 3 / 4;
    };
    auto column = [&](int x) {
        int n = 0;
        for (int y = 0; y < face.height(); ++y) n += blue(x, y);
        return n >= face.height() * 3 / 4;
    };
    const int w = face.width(), h = face.height();
    return w > 2 && h > 2 && row(0) && column(0) && (row(h - 1) || row(h - 2)) &&
           (column(w - 1) || column(w - 2));
}

QStringList LayoutFaults(frmMain& w) {
    QStringList out;
    if (ChooseCardLook(w.m.CardsFaces, w.m.CardDesign) == CardLook::Simplified)
        for (int card = 0; card < 52; ++card)
            if (!OutlineWhole(w.picCards[card]->Image().toImage())) {
                out << QString("card %1 lost part of its outline (%2 x %3 pixels)")
                           .arg(card).arg(w.picCards[card]->width()).arg(w.picCards[card]->height());
                break;
            }
    const QRect inside = w.centralWidget()->rect();
    const QList<QWidget*> shown = Panels(w, true);
    for (QWidget* p : shown)
        if (!inside.contains(p->geometry()))
            out << Name(p) + " leaves the window " + Where(p->geometry());
    const QList<QWidget*> normal = Panels(w, false);
    for (int i = 0; i < normal.size(); ++i)
        for (int j = i + 1; j < normal.size(); ++j)
            if (normal[i]->geometry().intersects(normal[j]->geometry()))
                out << Name(normal[i]) + " over " + Name(normal[j]);

    for (auto [box, toggle] : {std::pair<QGroupBox*, QPushButton*>{w.fraStats, nullptr},
                               {w.fraMakeable, w.cmdMake},
                               {w.fraBids, w.cmdBidPanel},
                               {w.fraTraveller, w.cmdTraveller},
                               {w.fraEdit, nullptr},
                               {w.fraTricks, nullptr}})
        if (box->isVisible()) {
            const QString f = CaptionFault(box, toggle);
            if (!f.isEmpty()) out << f;
        }

    // Grid headings: the bidding grid's seat names (its fixed header row), the traveller's and
    // the makeable list's column titles.
    QStringList seats;
    for (int c = 0; c < w.flexBids->columnCount(); ++c)
        seats << (w.flexBids->item(0, c) ? w.flexBids->item(0, c)->text() : QString());
    out << ColumnFaults("flexBids", w.flexBids, w.flexBids->horizontalHeader(), seats, w.flexBids->font());
    QStringList travellerHeads;
    for (int c = 0; c < w.flexTraveller->columnCount(); ++c)
        travellerHeads << (w.flexTraveller->item(0, c) ? w.flexTraveller->item(0, c)->text() : QString());
    out << ColumnFaults("flexTraveller", w.flexTraveller, w.flexTraveller->horizontalHeader(),
                        travellerHeads, w.flexTraveller->font());
    QStringList makeHeads;
    for (int c = 0; c < w.lvwMake->columnCount(); ++c) makeHeads << w.lvwMake->headerItem()->text(c);
    out << ColumnFaults("lvwMake", w.lvwMake, w.lvwMake->header(), makeHeads, w.lvwMake->header()->font());

    // The contract line inside the centre frame's border, clear of the table-information panel,
    // all its lines in it.
    if (w.lblContract->isVisible()) {
        QWidget* centre = w.fraHands[CentreFrame];
        const QRect line = w.lblContract->geometry();
        if (!centre->rect().adjusted(1, 1, -1, -1).contains(line))
            out << "the contract line touches the centre frame's border " + Where(line);
        const QRect info(centre->mapFrom(w.centralWidget(), w.fraTableInfo->pos()), w.fraTableInfo->size());
        if (w.fraTableInfo->isVisible() && line.intersects(info))
            out << "the contract line runs under the table information";
        const QString cut = TextCut(w.lblContract);
        if (!cut.isEmpty()) out << "the contract line's text is cut: " + cut;
        for (int seat : {East, West})
            if (w.lblLinData[seat]->isVisible() && line.intersects(w.lblLinData[seat]->geometry()))
                out << "the contract line runs into " + w.lblLinData[seat]->text();
    }
    // The seat names whole in their labels.
    for (QLabel* seat : w.lblLinData)
        if (seat->isVisible() && !seat->text().isEmpty()) {
            const QString cut = TextCut(seat);
            if (!cut.isEmpty()) out << QString("the seat name \"%1\" is cut: %2").arg(seat->text(), cut);
        }
    // Hand captions whole and readable: no card or suit symbol reaches up into the caption's line.
    for (int f = 0; f < 4; ++f)
        if (w.fraHands[f]->isVisible() && w.fraHands[f]->DrawnCaption() != w.fraHands[f]->Caption())
            out << QString("frame %1 shows \"%2\" of its caption \"%3\"")
                       .arg(f).arg(w.fraHands[f]->DrawnCaption(), w.fraHands[f]->Caption());
    if (w.m.AnyCaption) {
        const int line = 1 + QFontMetrics(w.picHidden->font()).ascent();
        for (int f = 0; f < 4; ++f)
            for (QWidget* pic : w.fraHands[f]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (pic->isVisible() && (qobject_cast<CardPicture*>(pic) || qobject_cast<PictureBox*>(pic)) &&
                    pic->y() < line)
                    out << QString("a picture at %1 covers the caption of frame %2 (to %3)")
                               .arg(pic->y()).arg(f).arg(line);
    }
    out.removeAll(QString());
    return out;
}

const QList<QSize> Sizes{{1000, 653}, {1024, 700}, {1280, 800}, {1366, 768},
                         {1440, 900}, {1600, 1000}, {1920, 1080}};

}  // namespace

class TestWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void panelsWholeAndApart_data();
    void panelsWholeAndApart();
    void enlargedPanelWholeInside_data();
    void enlargedPanelWholeInside();
    void libraryWithResultsChosen_data();
    void libraryWithResultsChosen();
    void trickMarkersInsideTheirPanel_data();
    void trickMarkersInsideTheirPanel();
    void handCaptionsAtEverySymbolSize_data();
    void handCaptionsAtEverySymbolSize();
};

void TestWindowSizes::initTestCase() {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(screen.width() >= 1920 && screen.height() >= 1080,
             "the offscreen screen of this test is to be 2560 x 1440 (its configfile)");
}

void TestWindowSizes::panelsWholeAndApart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("presentation");
    for (bool presentation : {false, true})
        for (const QSize s : Sizes)
            for (Look look : {Look::Standard, Look::Simplified, Look::Characters})
                QTest::newRow(qPrintable(QString("%1x%2 %3%4")
                                             .arg(s.width())
                                             .arg(s.height())
                                             .arg(LookName(look))
                                             .arg(presentation ? " presentation" : "")))
                    << s << look << presentation;
}

void TestWindowSizes::panelsWholeAndApart() {
    QFETCH(QSize, size);
    QFETCH(Look, look);
    QFETCH(bool, presentation);
    FullTable f(look);
    frmMain& w = *f.w;
    // Made smaller (or larger) by the user from the largest size.
    f.ShowWindow(Sizes.last());
    f.ShowWindow(size);
    if (presentation) w.mnuPresentation->trigger();
    for (QWidget* p : {static_cast<QWidget*>(w.fraTraveller), static_cast<QWidget*>(w.fraBids),
                       static_cast<QWidget*>(w.fraStats), static_cast<QWidget*>(w.fraMakeable)})
        QVERIFY2(p->isVisible(), qPrintable(Name(p) + " not shown"));
    const QStringList faults = LayoutFaults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// Each panel enlarged alone at the smallest size: whole inside the window, in front of the others
// by design, while the others keep apart.
void TestWindowSizes::enlargedPanelWholeInside_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("panel");
    const char* panels[] = {"makeable", "bidding", "traveller"};
    for (Look look : {Look::Standard, Look::Simplified, Look::Characters})
        for (int p = 0; p < 3; ++p)
            QTest::newRow(qPrintable(QString("%1 %2").arg(LookName(look), panels[p]))) << look << p;
}

void TestWindowSizes::enlargedPanelWholeInside() {
    QFETCH(Look, look);
    QFETCH(int, panel);
    FullTable f(look);
    frmMain& w = *f.w;
    f.ShowWindow(Sizes.first());
    QPushButton* toggle = panel == 0 ? w.cmdMake : panel == 1 ? w.cmdBidPanel : w.cmdTraveller;
    QWidget* enlarged = panel == 0 ? static_cast<QWidget*>(w.fraMakeable)
                        : panel == 1 ? static_cast<QWidget*>(w.fraBids)
                                     : static_cast<QWidget*>(w.fraTraveller);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("v"));
    QVERIFY(enlarged->isVisible());
    const QStringList faults = LayoutFaults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// The Characters look at the smallest and the largest suit-symbol sizes the Options dialog takes:
// the symbols stand below the hand captions, which stay readable.
void TestWindowSizes::handCaptionsAtEverySymbolSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("symbolSize");
    for (const QSize s : {Sizes.first(), Sizes.last()})
        for (int points : {6, 24, 40})
            QTest::newRow(qPrintable(QString("%1x%2 %3 pt").arg(s.width()).arg(s.height()).arg(points)))
                << s << points;
}

void TestWindowSizes::handCaptionsAtEverySymbolSize() {
    QFETCH(QSize, size);
    QFETCH(int, symbolSize);
    FullTable f(Look::Characters, symbolSize);
    QCOMPARE(f.m.SuitFontSize, double(symbolSize));
    f.ShowWindow(size);
    QVERIFY(f.w->picSuitSymbols[0]->isVisible());
    const QStringList faults = LayoutFaults(*f.w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

// The window opens on a library without results; the user chooses one with results in the
// library list: the traveller comes, and the panels still keep apart.
// Another library chosen in the library list, one whose board 1 has results: arriving from board
// 1 or from a board number the library lacks, with the board's table stored in its file or worked
// out as the board loads (automatic analysis).
void TestWindowSizes::libraryWithResultsChosen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fromBoard");
    QTest::addColumn<bool>("tableStored");
    QTest::addColumn<bool>("longResult");
    for (const QSize s : Sizes) {
        for (int from : {1, 13})
            for (bool stored : {true, false})
                QTest::newRow(qPrintable(QString("%1x%2 from board %3, table %4")
                                             .arg(s.width()).arg(s.height()).arg(from)
                                             .arg(stored ? "stored" : "worked out")))
                    << s << from << stored << false;
        QTest::newRow(qPrintable(QString("%1x%2, 3NTxx= by a long name").arg(s.width()).arg(s.height())))
            << s << 1 << true << true;
    }
}

void TestWindowSizes::libraryWithResultsChosen() {
    QFETCH(QSize, size);
    QFETCH(int, fromBoard);
    QFETCH(bool, tableStored);
    QFETCH(bool, longResult);
    FullTable f(Look::Standard, 14,
                {.library = "Default", .board = fromBoard, .clubTable = tableStored, .longResult = longResult});
    frmMain& w = *f.w;
    f.ShowWindow(size);
    w.cmbBoard->setCurrentIndex(w.cmbBoard->findText(QString::number(fromBoard)));
    QCOMPARE(f.m.BoardNo, fromBoard);
    QVERIFY(!w.fraTraveller->isVisible());
    w.cmbLibs->setCurrentIndex(w.cmbLibs->findText("Club"));  // chosen in its list
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(w.fraTraveller->isVisible() && w.fraStats->isVisible() && w.fraMakeable->isVisible());
    if (longResult) {
        QVERIFY2(w.lblContract->text().startsWith("3NTxx= by North"), qPrintable(w.lblContract->text()));
        QCOMPARE(w.lblLinData[0]->text(), QString("Margaret Hildebrandt-Okonkwo"));
    }
    // As the window settles: a pass still due runs first.
    QTRY_VERIFY2(LayoutFaults(w).isEmpty(), qPrintable(LayoutFaults(w).join("; ")));
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// Played to the end by a claim: one face-down card per trick in the tricks panel, each below
// the panel's caption and border, none over another.
void TestWindowSizes::trickMarkersInsideTheirPanel_data() {
    QTest::addColumn<QSize>("size");
    for (const QSize s : {Sizes.first(), Sizes.last()})
        QTest::newRow(qPrintable(QString("%1x%2").arg(s.width()).arg(s.height()))) << s;
}

void TestWindowSizes::trickMarkersInsideTheirPanel() {
    QFETCH(QSize, size);
    FullTable f(Look::Standard);
    frmMain& w = *f.w;
    f.ShowWindow(size);
    QTest::mouseClick(w.cmdPlay, Qt::LeftButton);
    QVERIFY(f.m.PlayMode);
    QTest::mouseClick(w.cmdClaim, Qt::LeftButton);
    QVERIFY(w.fraTricks->isVisible());
    const QRect inside = w.fraTricks->contentsRect();
    int shown = 0;
    // Every marker where it shows when its trick is won, those of tricks the other side took too.
    for (auto* row : {&w.picCardBackV, &w.picCardBackH})
        for (int i = 0; i < 13; ++i) {
            const QRect mk = (*row)[i]->geometry();
            shown += (*row)[i]->isVisible();
            QVERIFY2(inside.contains(mk),
                     qPrintable(QString("marker %1 %2 outside %3").arg(i).arg(Where(mk), Where(inside))));
            if (i > 0)
                QVERIFY2(!(*row)[i - 1]->geometry().intersects(mk),
                         qPrintable(Where((*row)[i - 1]->geometry()) + " over " + Where(mk)));
        }
    QCOMPARE(shown, 13);
    QVERIFY(!w.picCardBackV[0]->geometry().intersects(w.picCardBackH[0]->geometry()));
    const QStringList faults = LayoutFaults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

QTEST_MAIN(TestWindowSizes)
#include "tst_WindowSizes.moc"
