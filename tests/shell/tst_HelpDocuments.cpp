// The help documents the build puts beside the program file, opened by Help file and New
// features. This test program is built into the program's folder, so it finds them where the
// program does.
#include "shell/EmptyLibraryWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace brinvale;
using namespace brinvale::test;

class TestHelpDocuments : public QObject {
    Q_OBJECT
private slots:
    void documentsAreRenderedBesideTheProgram_data();
    void documentsAreRenderedBesideTheProgram();
    void commandsOpenTheDocuments();
    void documentNobodyOpensIsShownByItsPath_data();
    void documentNobodyOpensIsShownByItsPath();
};

void TestHelpDocuments::documentsAreRenderedBesideTheProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    // The guide covers every part of the program; the latest changes fit on a page or two.
    QTest::newRow("guide") << "Brinvale.pdf" << 8 << 40;
    QTest::newRow("latest") << "BrinvaleLatest.pdf" << 1 << 4;
}

void TestHelpDocuments::documentsAreRenderedBesideTheProgram() {
    QFETCH(QString, name);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QVERIFY2(programFolder.exists("brinvale"), "this test stands beside the program file");

    QFile pdf(programFolder.filePath(name));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(name + " is missing"));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // Qt's writer keeps the page objects uncompressed: one "/Type /Page" each.
    static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
    const QString text = QString::fromLatin1(bytes);
    int pages = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++pages;
    QVERIFY2(pages >= minPages && pages <= maxPages,
             qPrintable(QString("%1 has %2 pages").arg(name).arg(pages)));
}

void TestHelpDocuments::commandsOpenTheDocuments() {
    EmptyLibraryWindow s;
    ScriptedPrompter& prompter = s.prompter;
    FakeDesktop& desktop = s.desktop;
    frmMain& w = *s.w;
    const int shownAtStart = prompter.shown.size();

    w.mnuHelpFile->trigger();
    w.mnuNewFeatures->trigger();

    const QDir programFolder(QCoreApplication::applicationDirPath());
    QCOMPARE(desktop.opened, (QStringList{programFolder.filePath("Brinvale.pdf"),
                                          programFolder.filePath("BrinvaleLatest.pdf")}));
    QCOMPARE(prompter.shown.size(), shownAtStart);  // no "The help file has not been installed"
    QVERIFY(prompter.unexpected.isEmpty());
}

// A desktop with no PDF viewer: the command says so and where the file lies, whether the opener
// could not be started at all or started and found no program.
void TestHelpDocuments::documentNobodyOpensIsShownByItsPath_data() {
    QTest::addColumn<bool>("openerStarts");
    QTest::addColumn<bool>("newFeatures");
    for (bool starts : {false, true})
        for (bool latest : {false, true})
            QTest::newRow(qPrintable(QString(latest ? "New features" : "Help file") +
                                     (starts ? ", no program for PDF" : ", no opener")))
                << starts << latest;
}

void TestHelpDocuments::documentNobodyOpensIsShownByItsPath() {
    QFETCH(bool, openerStarts);
    QFETCH(bool, newFeatures);
    EmptyLibraryWindow s;
    s.desktop.openResult = openerStarts;
    s.desktop.openFailsLater = true;
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(newFeatures ? "BrinvaleLatest.pdf" : "Brinvale.pdf");
    // The message names the document asked for.
    s.prompter.Expect(QString("No program on this computer opened the ") +
                          (newFeatures ? "new features document" : "help file") + ". It is here:",
                      Answer::OK);
    (newFeatures ? s.w->mnuNewFeatures : s.w->mnuHelpFile)->trigger();
    QVERIFY(s.prompter.AllAnswered());
    QVERIFY2(s.prompter.unexpected.isEmpty(), qPrintable(s.prompter.unexpected.join(" | ")));
    QVERIFY2(s.prompter.shown.last().endsWith("\r\n" + path), qPrintable(s.prompter.shown.last()));
}

QTEST_MAIN(TestHelpDocuments)
#include "tst_HelpDocuments.moc"
