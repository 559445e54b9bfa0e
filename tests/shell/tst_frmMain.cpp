// The main window driven through its prompter: first run, board navigation with the save prompt,
// libraries and the library size.
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A complete deal, one suit per hand, as board-file holding lines.
QByteArray BoardText(int nBids = 0, const QStringList& bids = {}) {
    const QString all = " A K Q J 10 9 8 7 6 5 4 3 2";
    QStringList lines;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) lines << (suit == seat ? all : QString());
    lines << QString(" %1 ").arg(nBids);
    lines << bids;
    lines << " 0 ";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// One main window over a temporary library root.
struct Fixture {
    QTemporaryDir dir;
    ModBrinvale m;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    FakeSolver solver;
    ScriptedRandom random{{0.5}};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;

    QString Root() const { return dir.path() + "/"; }
    void StoreRoot(const QString& library = "Default") {
        settings.Set(SettingsApp, "macro", "filelocation", Root());
        settings.Set(SettingsApp, "macro", "library", library);
    }
    void AddLibrary(const QString& name) { QDir(dir.path()).mkpath(name); }
    void AddBoard(const QString& library, int n, const QByteArray& text = BoardText()) {
        AddLibrary(library);
        WriteBytes(Root() + library + "/" + QString("%1.txt").arg(n, 3, 10, QChar('0')), text);
    }
    void Open() { w = std::make_unique<frmMain>(m, services); }
    QStringList Entries(QComboBox* c) const {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

}  // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void firstRunCreatesTheLibrary();
    void firstRunRefusals_data();
    void firstRunRefusals();
    void opensBoardOneOfTheStoredLibrary();
};

void TestFrmMain::firstRunCreatesTheLibrary() {
    Fixture f;
    f.prompter.Expect("Please choose a folder (new or existing)", Answer::OK);
    f.prompter.ExpectFolder(f.dir.path());
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(f.m.LibraryRoot, f.Root());
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Root());
    QVERIFY(QFileInfo(f.Root() + "Default").isDir());
    QCOMPARE(f.m.BoardNo, 1);
    QCOMPARE(f.w->cmbBoard->count(), 24);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Default"));
    QCOMPARE(f.w->lblLibrary->text(), QString("0 boards in library"));
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
}

void TestFrmMain::firstRunRefusals_data() {
    QTest::addColumn<bool>("okFirst");
    QTest::addColumn<QString>("folder");
    QTest::newRow("cancel in the question") << false << QString();
    QTest::newRow("cancel in the chooser") << true << QString();
}

void TestFrmMain::firstRunRefusals() {
    QFETCH(bool, okFirst);
    QFETCH(QString, folder);
    Fixture f;
    f.prompter.Expect("Please choose a folder", okFirst ? Answer::OK : Answer::Cancel);
    if (okFirst) f.prompter.ExpectFolder(folder);
    f.prompter.Expect("You must choose a folder", Answer::OK);
    bool ended = false;
    try {
        f.Open();
    } catch (const EndNowCalled&) {
        ended = true;
    }
    QVERIFY(ended);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(!f.settings.Get(SettingsApp, "macro", "filelocation"));
}

void TestFrmMain::opensBoardOneOfTheStoredLibrary() {
    Fixture f;
    f.StoreRoot("Club");
    f.AddBoard("Club", 1, BoardText(4, {"1NT", "Pass", "Pass", "Pass"}));
    f.AddBoard("Club", 3);
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Club"));
    QCOMPARE(f.w->cmbBoard->count(), 3);
    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));
    QCOMPARE(f.w->fraLibrary->title(), QString("Library - Club"));
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmMain.moc"
