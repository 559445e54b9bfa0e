// The main window in each of its states, offscreen: which commands each state offers, leaving a
// board during or after a play, what is saved or sent away during a play, the wheel over the
// board and size lists, and the save question before the program ends.
#include "play/CardPlay.h"
#include "play/frmBidding.h"
#include "shell/BoardFile.h"
#include "shell/LibraryNames.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "table/frmShow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

const QString kAll = " A K Q J 10 9 8 7 6 5 4 3 2";

// North the spades, East the hearts, South the diamonds, West the clubs, with the calls given.
QByteArray OneSuitEachWithCalls(const QStringList& calls) {
    QStringList lines;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) lines << (suit == seat ? kAll : QString());
    lines << QString::number(calls.size()) << calls << "0";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// Board 1 (dealer North): four spades by South.
const QStringList kFourSpades = {"Pass", "Pass", "1S", "Pass", "4S", "Pass", "Pass", "Pass"};
// Board 9 (dealer North as well).
const QStringList kThreeNoTrumps = {"1NT", "Pass", "3NT", "Pass", "Pass", "Pass"};

struct Fixture : StandIns<> {
    QTemporaryDir dir;
    QString root;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    Fixture() {
        root = dir.path() + "/";
        settings.Set(SettingsApp, "macro", "filelocation", root);
        settings.Set(SettingsApp, "macro", "library", "Default");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        QDir(root).mkpath("Default");
        QDir(root).mkpath("Club");
        WriteBytes(root + "Default/001.txt", OneSuitEachWithCalls(kFourSpades));
        WriteBytes(root + "Default/009.txt", OneSuitEachWithCalls(kThreeNoTrumps));
        WriteBytes(root + "Default/010.txt", OneSuitEachBoardFile());
        WriteBytes(root + "Club/001.txt", OneSuitEachBoardFile());
        w = std::make_unique<frmMain>(m, services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->timResize_Timer();
    }

    void ChooseBoard(int board) { w->cmbBoard->setCurrentIndex(board - 1); }
    void Click(QWidget* b) {
        QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void PlayCards(int n) {
        for (int i = 0; i < n; ++i) {
            const int c = FirstLegalCard(m);
            QVERIFY(c >= 0);
            QTest::mouseClick(w->picCards[c], Qt::LeftButton, {}, QPoint(3, 3));
        }
    }
    // Play on the board shown, with a trick done and the next lead lying in the centre.
    void PlayATrickAndALead() {
        Click(w->cmdPlay);
        QVERIFY(m.PlayMode);
        PlayCards(5);
        QCOMPARE(m.nCardsPlayed, 5);
        QCOMPARE(m.CardsInTrick, 1);
    }
    // The hands of a board file as written.
    std::array<std::array<QString, 4>, 4> FileHands(int board) const {
        BoardData b;
        if (ReadBoardFile(root + "Default/" + BoardFileName(board), b) != BoardRead::Read) return {};
        return b.Hands;
    }
    static std::array<std::array<QString, 4>, 4> OneSuitEach() {
        std::array<std::array<QString, 4>, 4> h;
        for (int seat = 0; seat < 4; ++seat) h[seat][seat] = kAll;
        return h;
    }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

// ---------------------------------------------------------------- the state table

bool Usable(QWidget* w) { return w->isEnabled() && w->isVisible(); }

// What the window offers at this moment, command by command, as the user meets it: a control
// that can be clicked, a menu entry that is enabled, a key that changes the table.
QStringList Offered(Fixture& f) {
    frmMain& w = *f.w;
    QStringList out;
    auto add = [&](const char* name, bool on) {
        if (on) out << name;
    };
    add("SaveBoard", Usable(w.cmdSave));
    add("DDS", Usable(w.cmdDDS));
    add("BSOL", Usable(w.cmdBSOL));
    add("Play", Usable(w.cmdPlay));
    add("Bidding", Usable(w.cmdBidding));
    add("Claim", Usable(w.cmdClaim));
    add("CardUndo", Usable(w.cmdUndo));
    add("Edit", Usable(w.cmdEdit));
    bool edit = true;
    for (QPushButton* b : {w.cmdClear, w.cmdSwap, w.cmdGenerate}) edit = edit && Usable(b);
    add("EditButtons", edit);
    add("CopyBoard", w.mnuCopyHand->isEnabled());
    add("PasteBoard", w.mnuPasteHand->isEnabled());
    bool library = true;
    for (QAction* a : {w.mnuImportLibrary, w.mnuImportLibraries, w.mnuExportLibrary,
                       w.mnuExportLibraries, w.mnuCopyLibrary, w.mnuDeleteLibrary,
                       w.mnuMoveLibraries})
        library = library && a->isEnabled();
    add("LibraryCommands", library);
    add("ImportHands", w.mnuImport->isEnabled());
    add("ExportHands", w.mnuExport->isEnabled());
    add("Options", w.mnuOptions->isEnabled());
    add("BoardList", Usable(w.cmbBoard) && Usable(w.lblNext[0]) && Usable(w.lblNext[1]));
    add("LibraryList", Usable(w.cmbLibs));
    add("MaxBoard", Usable(w.cmbMaxBoard));
    // The N key hides North (and a second press brings it back).
    const bool northBefore = w.fraHands[North]->isHidden();
    QTest::keyClick(&w, Qt::Key_N);
    const bool keyActs = w.fraHands[North]->isHidden() != northBefore;
    if (keyActs) QTest::keyClick(&w, Qt::Key_N);
    add("ShowHide", keyActs && Usable(w.cmdHide[North]) && w.mnuShow->isEnabled());
    add("Presentation", w.mnuPresentation->isEnabled());
    add("Help", w.mnuHelpFile->isEnabled() && w.mnuNewFeatures->isEnabled());
    add("Exit", w.mnuExit->isEnabled());
    return out;
}

// Reads what is offered while a modal dialog of type D is open over the window.
template <class D>
void ReadWhileOpen(Fixture& f, QStringList& offered, bool& ran) {
    QTimer::singleShot(0, f.w.get(), [&f, &offered, &ran] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        ran = true;
        offered = Offered(f);
        d->done(QDialog::Rejected);
    });
}

}  // namespace

class TestWindowStates : public QObject {
    Q_OBJECT
private slots:
    void commandsOfEachState_data();
    void commandsOfEachState();
    void focusStaysWhereItWasAfterADialog();
    void analysisDuringPlayNeverWritesAHalfDeal();
    void analysisPageDuringPlayGetsTheDealAsDealt();
    void noPasteOrLibraryCommandDuringPlay();
    void otherBoardOrLibraryLeavesThePlayFirst();
    void nextBoardAfterAClaimShowsNothingOfThePlay();
    void newLibraryDuringPlayLeavesThePlayFirst();
    void wheelOverListsWithoutFocus();
    void leavingTheProgramAsksTheSaveQuestion_data();
    void leavingTheProgramAsksTheSaveQuestion();
};

void TestWindowStates::commandsOfEachState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("offered");
    const QStringList always = {"Options", "BoardList", "LibraryList", "ShowHide",
                                "Presentation", "Help", "Exit"};
    QTest::newRow("editing") << "editing"
                             << QStringList{"SaveBoard", "DDS", "BSOL", "Play", "Bidding",
                                            "EditButtons", "CopyBoard", "PasteBoard",
                                            "LibraryCommands", "ImportHands", "ExportHands",
                                            "Options", "BoardList", "LibraryList", "MaxBoard",
                                            "ShowHide", "Presentation", "Help", "Exit"};
    QTest::newRow("bidding view") << "bidding view" << QStringList{};
    QTest::newRow("play under way")
        << "play under way"
        << QStringList{"BSOL", "Claim", "CardUndo", "Edit", "CopyBoard"} + always;
    QTest::newRow("play ended")
        << "play ended"
        << QStringList{"BSOL", "Play", "Bidding", "Edit", "CopyBoard", "PasteBoard"} + always;
    // A new auction entered after the play ended leaves the play ended, also once the window
    // has been refreshed (a dialog opened and closed over it).
    QTest::newRow("play ended, new auction")
        << "play ended, new auction"
        << QStringList{"BSOL", "Play", "Bidding", "Edit", "CopyBoard", "PasteBoard"} + always;
    QTest::newRow("long run") << "long run" << QStringList{};
    QTest::newRow("modal dialog") << "modal dialog" << QStringList{};
}

// Each state against every command. Before each state the board has an unsaved change and a
// copied board, so that Save and Paste show what the state allows.
void TestWindowStates::commandsOfEachState() {
    QFETCH(QString, state);
    QFETCH(QStringList, offered);
    Fixture f;
    frmMain& w = *f.w;
    w.mnuCopyHand->trigger();
    f.Click(w.cmdDDS);  // a new table: the board has a change to save
    QVERIFY(f.m.Dirty);
    QStringList now;
    bool ran = true;
    if (state == "editing") {
        now = Offered(f);
    } else if (state == "bidding view") {
        ran = false;
        ReadWhileOpen<frmBidding>(f, now, ran);
        f.Click(w.cmdBidding);
    } else if (state == "play under way") {
        f.PlayATrickAndALead();
        now = Offered(f);
    } else if (state == "play ended") {
        f.PlayATrickAndALead();
        f.Click(w.cmdClaim);
        QCOMPARE(f.m.NextToPlay, PlayOver);
        now = Offered(f);
    } else if (state == "play ended, new auction") {
        f.PlayATrickAndALead();
        f.Click(w.cmdClaim);
        bool bid = false;
        QTimer::singleShot(0, &w, [&bid] {
            auto* box = qobject_cast<frmBidding*>(QApplication::activeModalWidget());
            if (!box) return;
            bid = true;
            box->cmdOK->click();  // the board's own auction: four spades by South
        });
        f.Click(w.cmdBidding);
        QVERIFY(bid);
        QCOMPARE(f.m.Contract, QString("4S"));
        QStringList whileOpen;
        bool shown = false;
        ReadWhileOpen<frmShow>(f, whileOpen, shown);
        w.mnuShow->trigger();
        QVERIFY(shown);
        QTest::qWait(0);
        now = Offered(f);
        // No seat may play: a card of West, who would lead against four spades, stays put.
        const int played = f.m.nCardsPlayed;
        QTest::mouseClick(w.picCards[CardNumber(West, 0)], Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.m.nCardsPlayed, played);
    } else if (state == "long run") {
        w.StartProgress();
        now = Offered(f);
        QVERIFY(Usable(w.cmdCancelImport));
        w.EndProgress();
        // A run without the progress panel (generation with preview) holds the close box too.
        w.EnterLongRun();
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        w.LeaveLongRun();
    } else if (state == "modal dialog") {
        ran = false;
        ReadWhileOpen<frmShow>(f, now, ran);
        w.mnuShow->trigger();
    }
    QVERIFY(ran);
    QCOMPARE(now, offered);
    // A dialog or a run that has ended gives the window back as it was.
    if (state == "bidding view" || state == "long run" || state == "modal dialog") {
        QTest::qWait(0);
        QStringList editing = Offered(f);
        QVERIFY2(editing.contains("LibraryCommands") && editing.contains("MaxBoard") &&
                     editing.contains("ShowHide"),
                 qPrintable(editing.join(' ')));
    }
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

// The window's controls are greyed while a dialog is open over it; the focus the user left on
// the board list is there again once the dialog has gone (greying it had moved the focus on).
void TestWindowStates::focusStaysWhereItWasAfterADialog() {
    Fixture f;
    frmMain& w = *f.w;
    w.activateWindow();
    w.cmbBoard->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmbBoard));
    QStringList whileOpen;
    bool shown = false;
    ReadWhileOpen<frmShow>(f, whileOpen, shown);
    w.mnuShow->trigger();
    QVERIFY(shown);
    QVERIFY(whileOpen.isEmpty());
    // The window's own focus, which it takes up again as soon as it is the active window.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmbBoard));
}

// ---------------------------------------------------------------- what the window saw

// A trick played and the next lead in the centre: the analysis cannot run on a deal short of
// that card, Save stays off, and the save question when leaving writes the deal as dealt.
void TestWindowStates::analysisDuringPlayNeverWritesAHalfDeal() {
    Fixture f;
    frmMain& w = *f.w;
    f.Click(w.cmdDDS);  // a change to save, made before the play
    f.PlayATrickAndALead();
    QVERIFY(!w.cmdDDS->isEnabled());
    QVERIFY(!w.cmdSave->isEnabled());
    QTest::mouseClick(w.cmdDDS, Qt::LeftButton);
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));

    f.prompter.Expect("Do you want to save changes to board 1", Answer::Yes, "Save changes?");
    f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
    QVERIFY(w.close());
    QVERIFY2(f.prompter.AllAnswered(), qPrintable(f.Unexpected()));
    QCOMPARE(f.FileHands(1), Fixture::OneSuitEach());
}

void TestWindowStates::analysisPageDuringPlayGetsTheDealAsDealt() {
    Fixture f;
    frmMain& w = *f.w;
    f.PlayATrickAndALead();
    f.Click(w.cmdBSOL);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
    QCOMPARE(f.desktop.opened.size(), 1);
    const QString url = f.desktop.opened.first();
    for (const char* hand : {"&North=AKQJT98765432...", "&East=.AKQJT98765432..",
                             "&South=..AKQJT98765432.", "&West=...AKQJT98765432"})
        QVERIFY2(url.contains(hand), qPrintable(url));
}

void TestWindowStates::noPasteOrLibraryCommandDuringPlay() {
    Fixture f;
    frmMain& w = *f.w;
    f.ChooseBoard(9);
    w.mnuCopyHand->trigger();
    f.ChooseBoard(1);
    QVERIFY(w.mnuPasteHand->isEnabled());
    f.PlayATrickAndALead();
    for (QAction* a : {w.mnuPasteHand, w.mnuImportLibrary, w.mnuImportLibraries,
                       w.mnuExportLibrary, w.mnuExportLibraries, w.mnuCopyLibrary,
                       w.mnuDeleteLibrary, w.mnuMoveLibraries, w.mnuImport, w.mnuExport})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(!Usable(w.cmbMaxBoard));
    // The play and its contract go on as they were.
    QCOMPARE(w.lblContract->text(), QString("4S by South"));
    QCOMPARE(f.m.Trumps, int(Spades));

    // Once the play has ended, Paste leaves it (no question) and shows the pasted board alone.
    f.Click(w.cmdClaim);
    QVERIFY(w.mnuPasteHand->isEnabled());
    f.prompter.Expect("Do you wish to overwrite board 1", Answer::Yes);
    w.mnuPasteHand->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.Unexpected()));
    QVERIFY(!f.m.PlayMode);
    QVERIFY(!w.fraTricks->isVisible());
    QCOMPARE(w.lblContract->text(), QString("3NT by North"));
    QCOMPARE(ReadBytes(f.root + "Default/001.txt"), ReadBytes(f.root + "Default/009.txt"));
}

void TestWindowStates::otherBoardOrLibraryLeavesThePlayFirst() {
    Fixture f;
    frmMain& w = *f.w;
    f.PlayATrickAndALead();

    // No to the Edit question keeps the play and the board; the list shows the board again.
    f.prompter.Expect("Confirm that you wish to edit this hand", Answer::No);
    f.ChooseBoard(10);
    QVERIFY(f.m.PlayMode);
    QCOMPARE(f.m.BoardNo, 1);
    QCOMPARE(w.cmbBoard->currentText(), QString("1"));
    QCOMPARE(f.m.nCardsPlayed, 5);

    // Yes: edit mode first, then board 2 (">"), without a file: nothing of the play stays.
    f.prompter.Expect("Confirm that you wish to edit this hand", Answer::Yes);
    QTest::mouseClick(w.lblNext[0], Qt::LeftButton);
    QVERIFY(!f.m.PlayMode);
    QCOMPARE(f.m.BoardNo, 2);
    QVERIFY(!w.fraTricks->isVisible());
    QVERIFY(w.lblContract->text().isEmpty());
    QVERIFY(Usable(w.cmdClear));

    // The library list the same way: board 1 of Club, no question after the play has ended.
    f.ChooseBoard(1);
    f.PlayATrickAndALead();
    f.Click(w.cmdClaim);
    w.cmbLibs->setCurrentIndex(w.cmbLibs->findText("Club"));
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QVERIFY(!f.m.PlayMode);
    QVERIFY(!w.fraTricks->isVisible());
    QVERIFY(!w.lblScore->isVisible());
    QVERIFY(w.lblContract->text().isEmpty());
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.Unexpected()));
}

// Board 9 claimed, then ">": board 10 (no calls) shows no score line, tricks or contract.
void TestWindowStates::nextBoardAfterAClaimShowsNothingOfThePlay() {
    Fixture f;
    frmMain& w = *f.w;
    f.ChooseBoard(9);
    QCOMPARE(w.lblContract->text(), QString("3NT by North"));
    f.PlayATrickAndALead();
    f.Click(w.cmdClaim);
    QVERIFY(w.lblScore->isVisible());
    QTest::mouseClick(w.lblNext[0], Qt::LeftButton);
    QCOMPARE(f.m.BoardNo, 10);
    QVERIFY(!f.m.PlayMode);
    QVERIFY(!w.fraTricks->isVisible());
    QVERIFY(!w.lblScore->isVisible());
    QVERIFY2(w.lblContract->text().isEmpty(), qPrintable(w.lblContract->text()));
    QVERIFY(f.m.Contract.isEmpty());
    QVERIFY(!w.cmdEdit->isEnabled());
    QVERIFY(Usable(w.cmdClear));
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
}

// A new library typed in the library box during a play: Create asks the Edit question first.
void TestWindowStates::newLibraryDuringPlayLeavesThePlayFirst() {
    Fixture f;
    frmMain& w = *f.w;
    f.PlayATrickAndALead();
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    w.cmbLibs->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    w.cmbLibs->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Newlib");
    QVERIFY(Usable(w.cmdChange));

    f.prompter.Expect("Confirm that you wish to edit this hand", Answer::No);
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    QVERIFY(f.m.PlayMode);
    QCOMPARE(f.m.LibraryName, QString("Default"));
    QVERIFY(!QDir(f.root + "Newlib").exists());

    f.prompter.Expect("Confirm that you wish to edit this hand", Answer::Yes);
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    QVERIFY(!f.m.PlayMode);
    QCOMPARE(f.m.LibraryName, QString("Newlib"));
    QVERIFY(QDir(f.root + "Newlib").exists());
    QVERIFY(!w.fraTricks->isVisible());
    QVERIFY(w.lblContract->text().isEmpty());
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.Unexpected()));
}

void TestWindowStates::wheelOverListsWithoutFocus() {
    Fixture f;
    frmMain& w = *f.w;
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    w.cmdBidding->setFocus();
    const int size = w.cmbMaxBoard->currentIndex();
    const int board = w.cmbBoard->currentIndex();
    for (QComboBox* list : {w.cmbMaxBoard, w.cmbBoard})
        for (int delta : {120, -120}) {
            const QPointF at(list->width() / 2.0, list->height() / 2.0);
            QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
        }
    QCOMPARE(w.cmbMaxBoard->currentIndex(), size);
    QCOMPARE(w.cmbBoard->currentIndex(), board);
    QVERIFY(f.prompter.shown.isEmpty());

    // An arrow key on the focused size list asks, with No as the default answer.
    w.cmbMaxBoard->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.cmbMaxBoard);
    f.prompter.Expect("Please confirm that you wish to remove hand 10", Answer::No);
    QTest::keyClick(w.cmbMaxBoard, Qt::Key_Up);
    QVERIFY2(f.prompter.AllAnswered(), qPrintable(f.Unexpected()));
    QCOMPARE(f.prompter.buttonSets.back(), Buttons::YesNoDefaultNo);
    QCOMPARE(w.cmbMaxBoard->currentIndex(), size);
    QVERIFY(QFile::exists(f.root + "Default/010.txt"));
}

void TestWindowStates::leavingTheProgramAsksTheSaveQuestion_data() {
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    for (bool byExit : {true, false}) {
        const QString how = byExit ? "Exit, " : "close box, ";
        QTest::newRow(qPrintable(how + "no changes")) << byExit << false << Answer::OK << true << false;
        QTest::newRow(qPrintable(how + "Yes")) << byExit << true << Answer::Yes << true << true;
        QTest::newRow(qPrintable(how + "No")) << byExit << true << Answer::No << true << false;
        QTest::newRow(qPrintable(how + "Cancel")) << byExit << true << Answer::Cancel << false << false;
    }
}

void TestWindowStates::leavingTheProgramAsksTheSaveQuestion() {
    QFETCH(bool, byExit);
    QFETCH(bool, changed);
    QFETCH(Answer, answer);
    QFETCH(bool, ends);
    QFETCH(bool, saved);
    Fixture f;
    frmMain& w = *f.w;
    // The change: a new double-dummy table for board 10.
    f.ChooseBoard(10);
    const QByteArray before = ReadBytes(f.root + "Default/010.txt");
    if (changed) {
        f.Click(w.cmdDDS);
        QVERIFY(f.m.Dirty);
        f.prompter.Expect("Do you want to save changes to board 10 in library Default?", answer,
                          "Save changes?");
        if (answer == Answer::Yes) f.prompter.Expect("Overwrite existing board 10?", Answer::Yes);
    }
    bool ended = false;
    if (byExit) {
        // The handler itself: the stand-in's end at once throws, which the menu's error trap
        // would catch.
        try {
            w.mnuExit_Click();
        } catch (const EndNowCalled&) {
            ended = true;
        }
    } else {
        ended = w.close();
    }
    QCOMPARE(ended, ends);
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.root + "Default/010.txt") != before, saved);
    if (!ends) {
        QVERIFY(w.isVisible());
        QVERIFY(f.m.Dirty);
    }
}

QTEST_MAIN(TestWindowStates)
#include "tst_WindowStates.moc"
