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

QTEST_MAIN(TestHelpDocuments)
#include "tst_HelpDocuments.moc"
