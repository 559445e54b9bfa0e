// The Qt font and colour choosers behind the prompter, offscreen: they open at the value given,
// hand back what was chosen in our own forms, and leave the value alone on Cancel.
#include "shell/QtPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace brinvale;

namespace {

// Acts on the chooser of type D as soon as it is open; one left open is cancelled.
template <class D>
void OnChooser(const std::function<void(D&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        act(*d);
        if (d->isVisible()) d->reject();
    });
}

}  // namespace

class TestQtPrompter : public QObject {
    Q_OBJECT
private slots:
    void fontChosenAndCancelled();
    void fontAliasOpensAsItsFamily_data();
    void fontAliasOpensAsItsFamily();
    void colourChosenAndKept();
    void enterTakesTheDefaultAnswer_data();
    void enterTakesTheDefaultAnswer();
    void folderTypedIntoTheChooser_data();
    void folderTypedIntoTheChooser();
    void detailsBehindTheirButton();
};

void TestQtPrompter::fontChosenAndCancelled() {
    // Only faces that tools/install-deps installs: fonts-dejavu-core has no italic faces,
    // fonts-liberation has them for every family.
    QVERIFY2(QFontDatabase::styles("Liberation Serif").contains("Italic"),
             "Liberation Serif Italic (fonts-liberation) is not installed");
    QtPrompter prompter;
    FontSpec font{"DejaVu Sans", 12, true, false, true, false};
    QFont shown;
    OnChooser<QFontDialog>([&](QFontDialog& d) {
        shown = d.currentFont();
        QFont next("Liberation Serif");
        next.setPointSizeF(14);  // Qt's chooser offers whole sizes only
        next.setItalic(true);
        next.setUnderline(true);
        d.setCurrentFont(next);
        d.accept();
    });
    QVERIFY(prompter.ChooseFont(font, "Font"));
    // It opened at the font given, with its attributes.
    QCOMPARE(shown.family(), QString("DejaVu Sans"));
    QCOMPARE(shown.pointSizeF(), 12.0);
    QVERIFY(shown.bold());
    QVERIFY(shown.strikeOut());
    QCOMPARE(font, (FontSpec{"Liberation Serif", 14, false, true, false, true}));

    const FontSpec before = font;
    OnChooser<QFontDialog>([](QFontDialog& d) {
        d.setCurrentFont(QFont("DejaVu Sans Mono", 20));
        d.reject();
    });
    QVERIFY(!prompter.ChooseFont(font, "Font"));
    QCOMPARE(font, before);
}

// A stored family the system only knows by an alias opens as the family Qt puts in its place,
// and OK without a change hands the stored name back as it was.
void TestQtPrompter::fontAliasOpensAsItsFamily_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownFamily");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Arial Narrow") << "Arial Narrow" << "Liberation Sans Narrow";
}

void TestQtPrompter::fontAliasOpensAsItsFamily() {
    QFETCH(QString, stored);
    QFETCH(QString, shownFamily);
    QtPrompter prompter;
    FontSpec font{stored, 16, false, false, false, false};
    QString shown;
    OnChooser<QFontDialog>([&](QFontDialog& d) {
        shown = d.currentFont().family();
        d.accept();
    });
    QVERIFY(prompter.ChooseFont(font, "Font"));
    QCOMPARE(shown, shownFamily);
    QCOMPARE(font, (FontSpec{stored, 16, false, false, false, false}));

    // Another family chosen is stored by its own name.
    OnChooser<QFontDialog>([&](QFontDialog& d) {
        QFont next("DejaVu Serif");
        next.setPointSizeF(16);
        d.setCurrentFont(next);
        d.accept();
    });
    QVERIFY(prompter.ChooseFont(font, "Font"));
    QCOMPARE(font.Name, QString("DejaVu Serif"));
}

void TestQtPrompter::colourChosenAndKept() {
    QtPrompter prompter;
    Colour colour = SystemWindowText;
    // Taking the shown colour as it is keeps the system colour.
    OnChooser<QColorDialog>([](QColorDialog& d) { d.accept(); });
    QVERIFY(prompter.ChooseColour(colour, "Font colour"));
    QCOMPARE(colour, SystemWindowText);

    OnChooser<QColorDialog>([](QColorDialog& d) {
        d.setCurrentColor(QColor(0, 0, 255));
        d.accept();
    });
    QVERIFY(prompter.ChooseColour(colour, "Font colour"));
    QCOMPARE(colour, RGB(0, 0, 255));

    OnChooser<QColorDialog>([](QColorDialog& d) {
        d.setCurrentColor(QColor(255, 0, 0));
        d.reject();
    });
    QVERIFY(!prompter.ChooseColour(colour, "Font colour"));
    QCOMPARE(colour, RGB(0, 0, 255));
}

// Enter on a question gives its default answer: No where Yes would throw something away.
void TestQtPrompter::enterTakesTheDefaultAnswer_data() {
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes/No") << Buttons::YesNo << Answer::Yes;
    QTest::newRow("Yes/No, No default") << Buttons::YesNoDefaultNo << Answer::No;
    QTest::newRow("Yes/No/Cancel") << Buttons::YesNoCancel << Answer::Yes;
}

void TestQtPrompter::enterTakesTheDefaultAnswer() {
    QFETCH(Buttons, buttons);
    QFETCH(Answer, answer);
    QtPrompter prompter;
    bool pressed = false;
    QTimer::singleShot(0, [&pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        pressed = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(prompter.Message("Remove?", buttons, QString()), answer);
    QVERIFY(pressed);
}

// The folder chooser as the user meets it: a name typed into the name field and Enter. A name
// new to the folder shown is made and chosen; an existing folder's whole path, the home folder
// among them, is chosen as it is.
void TestQtPrompter::folderTypedIntoTheChooser_data() {
    QTest::addColumn<QString>("typed");     // "$D" stands for the folder the chooser starts in
    QTest::addColumn<QString>("expected");
    QTest::newRow("a new folder's name") << "Bridge" << "$D/Bridge";
    QTest::newRow("a new folder's path") << "$D/Club hands" << "$D/Club hands";
    QTest::newRow("an existing folder's path") << "$D/old" << "$D/old";
    QTest::newRow("the home folder's path") << QDir::homePath() << QDir::homePath();
    QTest::newRow("the home folder's path and a slash") << QDir::homePath() + "/" << QDir::homePath();
}

void TestQtPrompter::folderTypedIntoTheChooser() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("old");
    typed.replace("$D", dir.path());
    expected.replace("$D", dir.path());
    QtPrompter prompter;
    QString start;
    OnChooser<QFileDialog>([&](QFileDialog& d) {
        start = d.directory().absolutePath();
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        QTest::qWait(50);  // typing starts a moment after the chooser is on screen
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = prompter.ChooseFolder("Choose the macro library folder", dir.path());
    QCOMPARE(start, dir.path());
    QCOMPARE(QDir::cleanPath(chosen), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

// The message shows its text; the long list is the box's details text, read in full, and OK
// (by Enter) closes it.
void TestQtPrompter::detailsBehindTheirButton() {
    QtPrompter prompter;
    QString text, details;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        details = box->detailedText();
        buttons = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });
    prompter.MessageWithDetails("60 boards do not meet the constraints: 1, 2, ...",
                                "Boards that do not meet the constraints:\r\n1, 2, 3", QString());
    QCOMPARE(text, QString("60 boards do not meet the constraints: 1, 2, ..."));
    QCOMPARE(details, QString("Boards that do not meet the constraints:\n1, 2, 3"));  // the text area keeps LF
    QCOMPARE(buttons, 2);  // OK and "Show Details..."
}

QTEST_MAIN(TestQtPrompter)
#include "tst_QtPrompter.moc"
