// What the long runs write, byte for byte: the board files of an import, of a generation run
// with a fixed random source and of an export that computes missing tables, and the export
// file, against files the program wrote before its runs were made faster.
#include "editing/frmGenerate.h"
#include "exchange/PbnWriter.h"
#include "play/Analysis.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A table of its own for every deal, from the deal's text.
struct DealSolver : FakeSolver {
    SolveResult Solve(const std::string& deal, DdTable& out) override {
        const SolveResult r = FakeSolver::Solve(deal, out);
        if (!r.ok) return r;
        unsigned h = 7;
        for (char c : deal) h = h * 31 + unsigned(c);
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s) out[d][s] = int((h >> (d + s)) % 14);
        return r;
    }
};

struct Window {
    QTemporaryDir dir;
    ModBrinvale m;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    DealSolver solver;
    Mt19937Random random{20261219};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;

    explicit Window(bool autoMakeable) {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", autoMakeable ? "True" : "False");
        QDir(dir.path()).mkpath("Club");
    }
    QString Library() const { return dir.path() + "/Club/"; }
    void Open() {
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
};

// Every file of `folder` equals the one of that name in the fixture folder, and no file is
// missing or left over.
void SameFiles(const QString& folder, const QString& fixture) {
    const QStringList expected = QDir(FixturePath(fixture)).entryList(QDir::Files, QDir::Name);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : expected)
        QVERIFY2(ReadBytes(folder + name) == ReadBytes(FixturePath(fixture + "/" + name)),
                 qPrintable(name));
}

}  // namespace

class TestRunFiles : public QObject {
    Q_OBJECT
private slots:
    void importWritesTheSameBoardFiles();
    void generationWritesTheSameBoardFiles();
    void exportWritesTheSameFiles();
};

// 60 boards with auctions, a few with tables, from a PBN file.
void TestRunFiles::importWritesTheSameBoardFiles() {
    Window f(false);
    ModBrinvale source;
    source.FillConstantTables();
    source.RankName = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    PbnWriter writer({true, false, "Brinvale 1.20 - Club"});
    for (int n = 1; n <= 60; ++n) {
        BoardData b;
        QVERIFY(ParseBoardFile(ShuffledBoardFile(n)).has_value());
        b = *ParseBoardFile(ShuffledBoardFile(n));
        b.nBids = n % 5;
        const char* calls[] = {"1C", "Dbl", "1H", "Pass", "2NT"};
        for (int k = 1; k <= b.nBids; ++k) b.Bids[k] = calls[(n + k) % 5];
        if (n % 3 == 0) {
            b.MakeableValid = 1;
            for (int d = 0; d < 4; ++d)
                for (int s = 0; s < 5; ++s) b.Makeable[d][s] = (n + d * 5 + s) % 14;
        }
        BoardToState(b, source);
        source.BoardNo = n;
        source.Dealer = DealerOf(n);
        writer.AddBoard(n, source);
    }
    const QString pbn = f.dir.path() + "/club.pbn";
    WriteBytes(pbn, writer.Finish());
    f.Open();
    f.prompter.ExpectFile(pbn);
    f.prompter.Expect("60 hands (1-60) have been saved to the library - Club", Answer::OK);
    f.w->mnuImport->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    SameFiles(f.Library(), "runs/import");
}

// Boards 1..50 dealt with a fixed seed and analysed, no preview.
void TestRunFiles::generationWritesTheSameBoardFiles() {
    Window f(true);
    f.Open();
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* g = qobject_cast<frmGenerate*>(QApplication::activeModalWidget())) {
            g->cmbBoards[0]->setCurrentIndex(0);
            g->cmbBoards[1]->setCurrentIndex(49);
            g->chkPreview->setChecked(false);
            g->cmdGo->click();
            if (g->isVisible()) g->cmdCancel->click();  // a failed check: do not hang
        }
    });
    answer.start();
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    SameFiles(f.Library(), "runs/generate");
}

// The export fixture's boards, repeated to 30, exported as PBN with automatic analysis: the
// complete boards without a table get theirs in their files.
void TestRunFiles::exportWritesTheSameFiles() {
    Window f(true);
    for (int b = 1; b <= 30; ++b)
        WriteBytes(BoardFilePath(f.Library(), b),
                   b <= 4 ? ReadBytes(FixturePath("export/library/" + QString("%1.txt").arg(b, 3, 10, QChar('0'))))
                          : ShuffledBoardFile(b));
    f.Open();
    const QString out = f.dir.path() + "/club.pbn";
    f.m.ExportFrom = 1;
    f.m.ExportTo = 30;
    f.m.ExportFile = out;
    f.prompter.Expect("1 hand is incomplete:-\r\n3 ", Answer::OK);
    f.w->WritePBN();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(QFile::rename(out, f.dir.path() + "/out.pbn.txt"));
    SameFiles(f.Library(), "runs/export/library");
    QCOMPARE(ReadBytes(f.dir.path() + "/out.pbn.txt"), ReadBytes(FixturePath("runs/export/out.pbn")));
}

QTEST_MAIN(TestRunFiles)
#include "tst_RunFiles.moc"
