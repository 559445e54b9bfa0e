// The export on the real main window, offscreen: the export run over the progress panel (the file,
// the messages, Cancel, the board reloaded afterwards) and the File menu command with its dialog.
#include "exchange/frmExport.h"
#include "play/Analysis.h"
#include "shell/BoardFile.h"
#include "shell/SecondVolume.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <future>
#include <thread>
#include <memory>
#include <random>

using namespace brinvale;
using namespace brinvale::test;

namespace {

const QString kLibrary = "export/library/";

// Keeps what the save dialog was opened with.
class RecordingPrompter : public ScriptedPrompter {
public:
    QString SaveFile(const QString& caption, const QString& start, const QString& filter) override {
        saveStarts << start;
        saveFilters << filter;
        return ScriptedPrompter::SaveFile(caption, start, filter);
    }
    QStringList saveStarts, saveFilters;
};

// Runs `act` each time the progress label is painted, which the run does once per board
// before it lets the event loop turn.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* label, std::function<void()> act) : act_(std::move(act)) {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) act_();
        return false;
    }
private:
    std::function<void()> act_;
};

struct Fixture {
    QTemporaryDir dir;
    ModBrinvale m;
    RecordingPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    ThreadedSolver solver;
    ScriptedRandom random{{0.0}};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;
    QString library;

    // The fixture's boards 1..4 (board 3 incomplete) in the library "Default".
    Fixture() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        library = dir.path() + "/Default/";
        QDir().mkpath(library);
        for (int b = 1; b <= 4; ++b)
            WriteBytes(BoardFilePath(library, b),
                       ReadBytes(BoardFilePath(FixturePath(kLibrary), b)));
        w = std::make_unique<frmMain>(m, services);
        m.AutoMakeable = false;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    QString Out(const QString& name) const { return dir.path() + "/" + name; }
    // The expected file with this library's name in its descriptions.
    static QByteArray Expected(const QString& name) {
        return ReadBytes(FixturePath(kLibrary + name)).replace("Fixture", "Default");
    }
    void Range(int from, int to, const QString& file) {
        m.ExportFrom = from;
        m.ExportTo = to;
        m.ExportFile = file;
    }
};

// Answers the export dialog when it opens: sets the texts, picks the format, clicks Export.
void AnswerDialog(const QString& from, const QString& to, int type, bool cancel = false) {
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<frmExport*>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (cancel) {
            d->cmdCancel->click();
            return;
        }
        d->cmbFrom->setEditText(from);
        d->cmbTo->setEditText(to);
        d->optType[type]->click();
        d->cmdGo->click();
    });
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void runWritesEachFormatAndNamesIncompleteBoards_data();
    void runWritesEachFormatAndNamesIncompleteBoards();
    void cancelKeepsTheBoardsBeforeIt();
    void windowIsHeldWhileTheRunIsOn();
    void runReloadsTheBoardOnTheTable();
    void missingTableIsSolvedAndStored();
    void missingTablesAreSolvedInBatchesOffTheWindowThread();
    void cancelWhileABatchIsSolvedEndsAtOnce();
    void windowResizedDuringTheRunChangesNothing();
    void tableShownStaysTheBoardsOwnDuringTheRun();
    void runRepaintsOnlyItsCaption();
    void targetThatCannotBeWrittenIsNamedPlainly_data();
    void targetThatCannotBeWrittenIsNamedPlainly();
    void missingBoardStopsBeforeTheFile();
    void menuCommandRunsTheWriterTheFileNames();
    void firstSaveDialogStartsInTheHomeFolder();
    void menuCommandRefusesABadRangeAndAnEmptyLibrary();
    void menuCommandAsksAboutUnsavedChangesFirst_data();
    void menuCommandAsksAboutUnsavedChangesFirst();
    void dlmBeyondBoard99SaysWhatWasNotWritten();
    void pbnRoundTripGivesTheSameBoardFiles();
};

void TestExport::runWritesEachFormatAndNamesIncompleteBoards_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pbn") << "out.pbn" << "expected.pbn";
    QTest::newRow("lin") << "out.lin" << "expected.lin";
}

void TestExport::runWritesEachFormatAndNamesIncompleteBoards() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    Fixture f;
    WriteBytes(f.Out(file), "an older file");
    f.Range(1, 4, f.Out(file));
    f.prompter.Expect("1 hand is incomplete:-\r\n3 ", Answer::OK);
    file.endsWith("pbn") ? f.w->WritePBN() : f.w->WriteLin();
    QCOMPARE(ReadBytes(f.Out(file)), Fixture::Expected(expected));
    // With an incomplete board the incomplete-boards message is the only one.
    QCOMPARE(f.prompter.shown, QStringList{"1 hand is incomplete:-\r\n3 "});
    QVERIFY(f.prompter.unexpected.isEmpty());
    QVERIFY(!f.w->fraProgress->isVisible());
    QVERIFY(f.w->fraHands[CentreFrame]->isVisible());
    QVERIFY(f.w->fraTableInfo->isVisible());
}

void TestExport::cancelKeepsTheBoardsBeforeIt() {
    Fixture f;
    f.w->ProgressCaptionMs = 0;  // every board's caption is painted
    WriteBytes(f.Out("out.pbn"), "an older file");
    f.Range(1, 4, f.Out("out.pbn"));
    QStringList captions;
    bool armed = true;
    bool clicked = false;
    PaintWatch watch(f.w->lblProgress, [&] {
        if (!armed) return;
        const QString caption = f.w->lblProgress->text();
        if (captions.isEmpty() || captions.last() != caption) captions << caption;
        // One click only: the label can be painted more than once at board 2, and a second
        // queued click would land in the next run.
        if (caption == "Exporting board 2" && !clicked) {
            clicked = true;
            QMetaObject::invokeMethod(f.w->cmdCancelImport, "click", Qt::QueuedConnection);
        }
    });
    f.prompter.Expect("Export cancelled", Answer::OK);
    f.w->WritePBN();
    QCOMPARE(captions, (QStringList{"Exporting board 1", "Exporting board 2"}));
    // Board 1's block and the closing empty line; board 2 gets nothing, not even its empty line.
    const QByteArray full = Fixture::Expected("expected.pbn");
    const QByteArray board1 = full.left(full.indexOf("\r\n\r\n") + 4);
    QCOMPARE(ReadBytes(f.Out("out.pbn")), board1 + "\r\n");
    QCOMPARE(f.prompter.shown, QStringList{"Export cancelled"});
    QVERIFY(f.w->CancelRequested);  // stays set until the next run starts

    // The next run clears the flag and goes through.
    armed = false;
    f.prompter.Expect("1 hand is incomplete", Answer::OK);
    f.w->WritePBN();
    QVERIFY(!f.w->CancelRequested);
    QCOMPARE(ReadBytes(f.Out("out.pbn")), full);
}

void TestExport::windowIsHeldWhileTheRunIsOn() {
    Fixture f;
    f.w->cmdSave->setEnabled(false);
    f.w->cmdClear->setEnabled(true);
    f.Range(1, 2, f.Out("out.lin"));
    bool checked = false;
    PaintWatch watch(f.w->lblProgress, [&] {
        if (checked) return;
        checked = true;
        QVERIFY(f.w->fraProgress->isVisible());
        QVERIFY(f.w->cmdCancelImport->isEnabled());
        QVERIFY(!f.w->fraHands[CentreFrame]->isVisible());
        QVERIFY(!f.w->fraTableInfo->isVisible());
        QVERIFY(!f.w->menuBar()->isEnabled());
        QVERIFY(!f.w->cmdClear->isEnabled());
        QVERIFY(!f.w->fraBoard->isEnabled());
        // Closing the window waits for the run.
        QVERIFY(!f.w->close());
    });
    f.prompter.Expect("created", Answer::OK);
    f.w->WriteLin();
    QVERIFY(checked);
    QVERIFY(f.w->menuBar()->isEnabled());
    QVERIFY(f.w->cmdClear->isEnabled());
    QVERIFY(!f.w->cmdSave->isEnabled());  // off before the run, off after it
    QVERIFY(f.w->isVisible());
    QCOMPARE(f.prompter.shown, QStringList{"File " + f.Out("out.lin") + " created"});
}

void TestExport::runReloadsTheBoardOnTheTable() {
    Fixture f;
    // The run reads other boards into the shared deal; the board shown comes back from its file.
    f.w->SelectBoardEntry(3);
    f.w->cmdClear->click();  // an unsaved change
    QVERIFY(f.m.Dirty);
    f.Range(1, 2, f.Out("out.pbn"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WritePBN();
    QCOMPARE(f.m.BoardNo, 4);
    QVERIFY(!f.m.Dirty);
    QCOMPARE(f.m.Hands[0][0], QString(" A K"));  // board 4's North spades, from its file
    // As a choice in the board list shows it: its own dealer, no undo across the reload.
    QCOMPARE(f.m.Dealer, int(West));
    QVERIFY(f.w->lblTableInfo[West]->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->lblTableInfo[North]->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->cmdUndoClear->isEnabled());
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
}

void TestExport::missingTableIsSolvedAndStored() {
    Fixture f;
    f.m.AutoMakeable = true;
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 5; ++s) f.solver.fallback[d][s] = 7;
    f.solver.calls = 0;
    f.Range(2, 2, f.Out("out.pbn"));  // board 2 is complete and has no table
    f.prompter.Expect("created", Answer::OK);
    f.w->WritePBN();
    const QByteArray pbn = ReadBytes(f.Out("out.pbn"));
    QVERIFY(pbn.contains("[OptimumResultTable \"Declarer;Denomination;Result\"]\r\nN  C 7\r\n"));
    QVERIFY(pbn.contains("W NT 7\r\n\r\n\r\n"));
    BoardData stored;
    QCOMPARE(ReadBoardFile(BoardFilePath(f.library, 2), stored), BoardRead::Read);
    QCOMPARE(stored.MakeableValid, 1);
    QCOMPARE(stored.Makeable, f.solver.fallback);
    QCOMPARE(stored.nBids, 0);
    QVERIFY(f.solver.calls >= 1);
}

namespace {

// Boards 5..last of shuffled deals without tables, each with a table of its own in the solver;
// the library is counted again and the solver forgets its calls.
void AddBoardsWithoutTables(Fixture& f, int last) {
    for (int b = 5; b <= last; ++b) {
        const QByteArray bytes = ShuffledBoardFile(b);
        WriteBytes(BoardFilePath(f.library, b), bytes);
        BoardData board;
        QCOMPARE(ReadBoardFile(BoardFilePath(f.library, b), board), BoardRead::Read);
        DdTable table{};
        table[0][0] = b % 14;
        table[3][4] = b / 14;
        f.solver.tables[BuildDealText(board.Hands).deal] = table;
    }
    f.w->CountHands();
    f.solver.calls = 0;
    f.solver.threads.clear();
}

}  // namespace

// The tables of the whole range are solved in batches on the solver's own thread, each board
// gets its own deal's table in its file, and every deal is solved once.
void TestExport::missingTablesAreSolvedInBatchesOffTheWindowThread() {
    Fixture f;
    f.m.AutoMakeable = true;
    AddBoardsWithoutTables(f, 60);
    f.Range(5, 60, f.Out("out.lin"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WriteLin();
    QVERIFY(f.prompter.unexpected.isEmpty());
    for (int b = 5; b <= 60; ++b) {
        BoardData stored;
        QCOMPARE(ReadBoardFile(BoardFilePath(f.library, b), stored), BoardRead::Read);
        QCOMPARE(stored.MakeableValid, 1);
        QCOMPARE(stored.Makeable[0][0], b % 14);
        QCOMPARE(stored.Makeable[3][4], b / 14);
    }
    QVERIFY(f.solver.calls >= 56);
    QVERIFY(f.solver.batchSizes.size() >= 2);
    for (int i = 0; i < 56; ++i) QVERIFY(f.solver.threads[size_t(i)] != std::this_thread::get_id());
    // The LIN lines carry no table, but the boards' order and number are the file's.
    QCOMPARE(ReadBytes(f.Out("out.lin")).count("qx|o"), 56);
}

// The user resizes the window while a batch is being solved: the layout pass that follows
// solves nothing on the window's thread (each deal is solved once, in its batch) and the file
// holds the boards as read, the same as a second export of the same boards gives.
void TestExport::windowResizedDuringTheRunChangesNothing() {
    Fixture f;
    f.m.AutoMakeable = true;
    AddBoardsWithoutTables(f, 40);
    f.solver.HoldBatches();
    bool resized = false;
    QTimer resize;
    resize.setInterval(5);
    QObject::connect(&resize, &QTimer::timeout, [&] {
        if (!f.w->fraProgress->isVisible() || resized) return;
        resized = true;
        f.w->resize(f.w->size() + QSize(40, 30));
        // The batch in flight ends well after the layout countdown.
        QTimer::singleShot(400, [&] { f.solver.ReleaseBatches(); });
        resize.stop();
    });
    resize.start();
    f.Range(5, 40, f.Out("out.pbn"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WritePBN();
    QVERIFY(resized);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QCOMPARE(f.solver.calls, 36);
    for (std::thread::id t : f.solver.threads) QVERIFY(t != std::this_thread::get_id());

    f.solver.hold = {};
    f.Range(5, 40, f.Out("again.pbn"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WritePBN();
    QCOMPARE(ReadBytes(f.Out("out.pbn")), ReadBytes(f.Out("again.pbn")));
}

// The boards the run solves pass through the shared deal; the makeable list on show keeps the
// table of the board on the table until the run ends.
void TestExport::tableShownStaysTheBoardsOwnDuringTheRun() {
    Fixture f;
    f.m.AutoMakeable = true;
    AddBoardsWithoutTables(f, 30);
    f.solver.fallback[2][3] = 7;  // the table of the board shown, unlike any of the run's
    f.w->cmdDDS->click();
    QVERIFY(f.w->fraMakeable->isVisible());
    auto cells = [&] {
        QStringList texts;
        for (int r = 0; r < f.w->lvwMake->topLevelItemCount(); ++r)
            for (int c = 0; c < f.w->lvwMake->columnCount(); ++c)
                texts << f.w->lvwMake->topLevelItem(r)->text(c);
        return texts;
    };
    const QStringList shown = cells();
    int looks = 0;
    PaintWatch watch(f.w->lblProgress, [&] {
        ++looks;
        QCOMPARE(cells(), shown);
        QVERIFY(f.w->fraMakeable->isVisible());
    });
    f.Range(5, 30, f.Out("out.pbn"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WritePBN();
    QVERIFY(looks >= 2);
    BoardData stored;
    QCOMPARE(ReadBoardFile(BoardFilePath(f.library, 30), stored), BoardRead::Read);
    QCOMPARE(stored.MakeableValid, 1);
}

// Cancel while the first batch is being solved ends the run at once: the board waiting for its
// table is neither written back nor exported, and the solver is handed no other batch.
void TestExport::cancelWhileABatchIsSolvedEndsAtOnce() {
    Fixture f;
    f.m.AutoMakeable = true;
    AddBoardsWithoutTables(f, 100);
    const QByteArray fifth = ReadBytes(BoardFilePath(f.library, 5));
    f.solver.HoldBatches();  // a run that waited for the batch would write its board
    QTimer cancel;
    cancel.setInterval(5);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (!f.w->fraProgress->isVisible()) return;
        f.w->cmdCancelImport->click();
        cancel.stop();
    });
    cancel.start();
    f.Range(5, 100, f.Out("out.pbn"));
    f.prompter.Expect("Export cancelled", Answer::OK);
    f.w->WritePBN();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QCOMPARE(ReadBytes(BoardFilePath(f.library, 5)), fifth);
    QVERIFY(!ReadBytes(f.Out("out.pbn")).contains("[Board"));
    QVERIFY(!f.w->fraProgress->isVisible());
    f.solver.ReleaseBatches();
    f.solver.Finish();
    QCOMPARE(f.solver.batchSizes.size(), size_t(1));
}

// Board after board only the progress caption is painted: the table behind the panel is not.
void TestExport::runRepaintsOnlyItsCaption() {
    Fixture f;
    f.w->ProgressCaptionMs = 0;  // every board's caption is painted
    for (int b = 5; b <= 20; ++b)
        WriteBytes(BoardFilePath(f.library, b), ReadBytes(BoardFilePath(f.library, 1)));
    f.w->CountHands();
    QTest::qWait(300);  // the first layout pass and its paint
    PaintCounter north(f.w->fraHands[North]);
    PaintCounter south(f.w->fraHands[South]);
    PaintCounter caption(f.w->lblProgress);
    f.Range(5, 20, f.Out("out.lin"));
    f.prompter.Expect("created", Answer::OK);
    f.w->WriteLin();
    QVERIFY(f.prompter.unexpected.isEmpty());
    QVERIFY2(caption.paints >= 16, qPrintable(QString::number(caption.paints)));
    QVERIFY2(north.paints <= 1, qPrintable(QString::number(north.paints)));
    QVERIFY2(south.paints <= 1, qPrintable(QString::number(south.paints)));
}

void TestExport::targetThatCannotBeWrittenIsNamedPlainly_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read only") << "read only";
    QTest::newRow("link") << "link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("full disk") << "full disk";
}

// Through the menu command: the file and the reason in one plain message, the run over with its
// panel gone, and nothing written anywhere.
void TestExport::targetThatCannotBeWrittenIsNamedPlainly() {
    QFETCH(QString, kind);
    Fixture f;
    SecondVolume volume;
    QString out = f.Out("out.pbn");
    const QString elsewhere = f.Out("elsewhere.pbn");
    QString message;
    if (kind == "read only") {
        WriteBytes(out, "keep me");
        QFile::setPermissions(out, QFile::ReadOwner | QFile::ReadGroup);
        message = out + " is read only";
    } else if (kind == "link") {
        WriteBytes(elsewhere, "keep me");
        QVERIFY(QFile::link(elsewhere, out));
        message = out + " is a link: choose another name";
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(out));
        message = out + " is not a file: choose another name";
    } else {
        if (!volume.ok()) QSKIP("no tmpfs can be mounted here");
        QFile filler(volume.path() + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 16, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
        filler.close();
        out = volume.path() + "/out.pbn";
        message = "Disk full: " + out + " could not be written";
    }
    AnswerDialog("1", "2", 0);
    f.prompter.ExpectFile(out);
    f.prompter.Expect(message, Answer::OK);
    f.w->mnuExport->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(f.prompter.shown.last(), message);
    if (kind == "read only") QCOMPARE(ReadBytes(out), QByteArray("keep me"));
    if (kind == "link") QCOMPARE(ReadBytes(elsewhere), QByteArray("keep me"));
    if (kind == "full disk") QVERIFY(!QFile::exists(out));
    QVERIFY(!f.w->fraProgress->isVisible());
    QVERIFY(f.w->menuBar()->isEnabled());
    QVERIFY(f.w->cmbBoard->isEnabled());
}

void TestExport::missingBoardStopsBeforeTheFile() {
    Fixture f;
    f.Range(2, 6, f.Out("out.lin"));
    f.prompter.Expect("2 hands are missing in the specified range:\r\nHands 5, 6", Answer::OK);
    f.w->WriteLin();
    QVERIFY(!QFile::exists(f.Out("out.lin")));
    QCOMPARE(f.prompter.shown.size(), 1);
}

// Before any import or export of the run there is no name to start from.
void TestExport::firstSaveDialogStartsInTheHomeFolder() {
    Fixture f;
    AnswerDialog("1", "2", 0);
    f.prompter.ExpectFile(QString());
    f.w->mnuExport->trigger();
    QCOMPARE(f.prompter.saveStarts, QStringList{QDir::homePath()});
    QVERIFY(f.prompter.AllAnswered());
}

void TestExport::menuCommandRunsTheWriterTheFileNames() {
    Fixture f;
    // "pbn" chosen, a LIN name typed in capitals: the name decides.
    f.w->DialogFileName = f.Out("old.xml");
    AnswerDialog("1", "2", 0);
    f.prompter.ExpectFile(f.Out("typed.LIN"));
    f.prompter.Expect("created", Answer::OK);
    f.w->mnuExport->trigger();
    QCOMPARE(f.prompter.saveStarts, QStringList{f.Out("old.pbn")});
    QCOMPARE(f.prompter.saveFilters, QStringList{"Hand Records (*.pbn)"});
    const QByteArray lin = Fixture::Expected("expected.lin");
    QCOMPARE(ReadBytes(f.Out("typed.LIN")), lin.left(lin.indexOf("qx|o4")));
    QCOMPARE(f.m.ExportType, QString("pbn"));

    // "dlm" proposes the last name with its extension; a name without one gets it added.
    AnswerDialog("1", "2", 1);
    f.prompter.ExpectFile(f.Out("plain"));
    f.prompter.Expect("created", Answer::OK);
    f.w->mnuExport->trigger();
    QCOMPARE(f.prompter.saveStarts.last(), f.Out("typed.dlm"));
    QVERIFY(QFile::exists(f.Out("plain.dlm")));

    // A cancelled save dialog: nothing happens.
    AnswerDialog("1", "2", 2);
    f.prompter.ExpectFile(QString());
    f.w->mnuExport->trigger();
    QVERIFY(f.m.ExportFile.isEmpty());

    // Another type of file is refused.
    AnswerDialog("1", "2", 0);
    f.prompter.ExpectFile(f.Out("deals.txt"));
    f.prompter.Expect("The file must be of type pbn, dlm or lin", Answer::OK);
    f.w->mnuExport->trigger();
    QVERIFY(!QFile::exists(f.Out("deals.txt")));
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestExport::menuCommandRefusesABadRangeAndAnEmptyLibrary() {
    Fixture f;
    // The dialog offers every number from the first to the last board.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmExport*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->cmbFrom->count(), 4);
        QCOMPARE(d->cmbFrom->currentText(), QString("1"));
        QCOMPARE(d->cmbTo->currentText(), QString("4"));
        QVERIFY(d->optType[0]->isChecked());
        for (auto [from, to] : {std::pair{"x1", "2"}, {"0", "2"}, {"3", "2"}, {"1", ""}}) {
            d->cmbFrom->setEditText(from);
            d->cmbTo->setEditText(to);
            d->cmdGo->click();
            QVERIFY(d->isVisible());
        }
        d->cmdCancel->click();
    });
    for (int i = 0; i < 4; ++i) f.prompter.Expect("Please enter a valid range", Answer::OK);
    f.w->mnuExport->trigger();
    QCOMPARE(f.m.ExportTo, 0);
    QVERIFY(f.prompter.AllAnswered());

    // Closing the dialog through its frame is a cancel.
    f.m.ExportTo = 7;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    f.w->mnuExport->trigger();
    QCOMPARE(f.m.ExportTo, 0);

    // No board files: the dialog does not open.
    for (int b = 1; b <= 4; ++b) QFile::remove(BoardFilePath(f.library, b));
    f.w->CountHands();
    f.prompter.Expect("There are no hands to export", Answer::OK);
    f.w->mnuExport->trigger();
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestExport::menuCommandAsksAboutUnsavedChangesFirst_data() {
    QTest::addColumn<int>("save");       // the answer to the save question
    QTest::addColumn<int>("overwrite");  // the answer to the overwrite question, when it comes
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("saved");
    const int none = -1;
    QTest::newRow("yes") << int(Answer::Yes) << int(Answer::Yes) << true << true;
    QTest::newRow("yes, overwrite refused") << int(Answer::Yes) << int(Answer::No) << false << false;
    QTest::newRow("no") << int(Answer::No) << none << true << false;
    QTest::newRow("cancel") << int(Answer::Cancel) << none << false << false;
}

// The run loads the board shown again from its file at its end, so a change not saved is asked
// about after the file is chosen and before anything is written.
void TestExport::menuCommandAsksAboutUnsavedChangesFirst() {
    QFETCH(int, save);
    QFETCH(int, overwrite);
    QFETCH(bool, runs);
    QFETCH(bool, saved);
    Fixture f;
    f.w->SelectBoardEntry(3);
    QCOMPARE(f.m.BoardNo, 4);
    const QString board4 = BoardFilePath(f.library, 4);
    const QByteArray before = ReadBytes(board4);
    // North's ace of spades clicked into the centre.
    const int ace = CardNumber(Spades, 0);
    f.m.EditMethod = 1;
    f.w->SetCardDragMode(f.m.EditMethod);
    QCOMPARE(f.m.Cards[ace].Frame, int(North));
    QTest::mouseClick(f.w->picCards[ace], Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(f.m.Cards[ace].Frame, CentreFrame);
    QVERIFY(f.m.Dirty);

    const QString out = f.Out("out.pbn");
    AnswerDialog("1", "2", 0);
    f.prompter.ExpectFile(out);
    f.prompter.Expect("Do you want to save changes to board 4 in library Default?", Answer(save),
                      "Save changes?");
    if (overwrite >= 0) f.prompter.Expect("Overwrite existing board 4?", Answer(overwrite));
    if (runs) f.prompter.Expect("File " + out + " created", Answer::OK);
    f.w->mnuExport->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));

    QCOMPARE(QFile::exists(out), runs);
    BoardData stored;
    QCOMPARE(ReadBoardFile(board4, stored), BoardRead::Read);
    QCOMPARE(stored.Hands[North][Spades], QString(saved ? " K" : " A K"));
    if (!saved) QCOMPARE(ReadBytes(board4), before);
    // Kept or saved, the table shows the change; discarded, it shows the board's file.
    const bool shownMoved = saved || !runs;
    const int frame = shownMoved ? int(CentreFrame) : int(North);
    QCOMPARE(f.m.Cards[ace].Frame, frame);
    QCOMPARE(f.w->picCards[ace]->parentWidget(), f.w->fraHands[frame]);
    QCOMPARE(f.m.Dirty, !saved && !runs);
    QCOMPARE(f.m.BoardNo, 4);
    QVERIFY(!f.w->fraProgress->isVisible());
}

// The format ends at board 99: the file holds what it can, its header says so, and the boards
// left out are named instead of a plain success.
void TestExport::dlmBeyondBoard99SaysWhatWasNotWritten() {
    Fixture f;
    for (int b = 1; b <= 300; ++b) WriteBytes(BoardFilePath(f.library, b), OneSuitEachBoardFile());
    f.w->CountHands();
    const QString out = f.Out("club.dlm");
    f.Range(1, 300, out);
    f.prompter.Expect("A DLM file holds boards 1 to 99 only: boards 100 to 300 were not written",
                      Answer::OK);
    f.prompter.Expect("File " + out + " created", Answer::OK);
    f.w->WriteDLM();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    const QStringList lines = QString::fromLatin1(ReadBytes(out)).split("\r\n");
    QVERIFY(lines.contains("From board=1"));
    QVERIFY(lines.contains("To board=99"));
    QCOMPARE(lines.filter(QRegularExpression("^Board \\d\\d=")).size(), 99);

    // A range that starts beyond 99 writes nothing at all.
    QFile::remove(out);
    f.Range(120, 130, out);
    f.prompter.Expect("A DLM file holds boards 1 to 99 only: boards 120 to 130 were not written",
                      Answer::OK);
    f.w->WriteDLM();
    QVERIFY(!QFile::exists(out));
    QVERIFY(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty());
}

// A library exported to PBN and imported again holds the same board files, byte for byte:
// auctions short and long (doubles, redoubles, a passed-out board), tables and no tables, voids
// and a hand of one suit.
void TestExport::pbnRoundTripGivesTheSameBoardFiles() {
    Fixture f;
    const QStringList auctions[] = {
        {},
        {"Pass", "Pass", "Pass", "Pass"},
        {"1C", "Dbl", "Rdbl", "Pass", "1NT", "Pass", "Pass", "Pass"},
        {"Pass", "1S", "2H", "2S", "3H", "Dbl", "Pass", "Pass", "Pass"},
        {"1C", "1D", "1H", "1S", "1NT", "2C", "2D", "2H", "2S", "2NT", "3C", "3D", "3H", "3S",
         "3NT", "4C", "4D", "4H", "4S", "4NT", "5C", "5D", "5H", "5S", "5NT", "6C", "6D", "6H",
         "6S", "6NT", "7C", "7D", "7H", "7S", "7NT", "Dbl", "Rdbl", "Pass", "Pass", "Pass"},
    };
    std::mt19937 rng(14);
    std::map<int, QByteArray> library;
    for (int board = 1; board <= 24; ++board) {
        std::array<int, 52> owner{};
        if (board == 5) {
            for (int c = 0; c < 52; ++c) owner[c] = CardSuit(c);  // each hand one suit
        } else {
            std::array<int, 52> order;
            for (int c = 0; c < 52; ++c) order[c] = c;
            std::shuffle(order.begin(), order.end(), rng);
            for (int i = 0; i < 52; ++i) owner[order[i]] = i / 13;
            if (board % 3 == 0)  // North void in hearts: swap its hearts for West's spades
                for (int r = 0, s = 0; r < 13; ++r) {
                    if (owner[CardNumber(Hearts, r)] != North) continue;
                    while (owner[CardNumber(Spades, s)] != West && s < 12) ++s;
                    if (owner[CardNumber(Spades, s)] != West) break;
                    owner[CardNumber(Hearts, r)] = West;
                    owner[CardNumber(Spades, s)] = North;
                }
        }
        BoardData b;
        for (int c = 0; c < 52; ++c) b.Hands[owner[c]][CardSuit(c)] += " " + f.m.RankName[CardRank(c)];
        const QStringList& calls = auctions[board % 5];
        b.nBids = int(calls.size());
        for (int k = 0; k < calls.size(); ++k) b.Bids[k + 1] = calls[k];
        b.MakeableValid = board % 4 == 1 ? 0 : 1;
        for (int d = 0; d < 4; ++d)
            for (int st = 0; st < 5; ++st) b.Makeable[d][st] = (board + 3 * d + st) % 14;
        library[board] = BoardFileBytes(b);
        WriteBytes(BoardFilePath(f.library, board), library[board]);
    }
    QVERIFY(library[3].contains("\r\n\r\n"));  // a void
    f.w->CountHands();
    const QString out = f.Out("club.pbn");
    f.Range(1, 24, out);
    f.prompter.Expect("File " + out + " created", Answer::OK);
    f.w->WritePBN();
    for (auto& [board, bytes] : library) QFile::remove(BoardFilePath(f.library, board));
    f.w->CountHands();

    f.prompter.ExpectFile(out);
    f.prompter.Expect("24 hands (1-24) have been saved to the library - Default", Answer::OK);
    f.w->mnuImport_Click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    for (const auto& [board, bytes] : library)
        QVERIFY2(ReadBytes(BoardFilePath(f.library, board)) == bytes, qPrintable(QString::number(board)));
}

QTEST_MAIN(TestExport)
#include "tst_Export.moc"
