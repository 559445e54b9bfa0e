#pragma once
// The real main window over a temporary library whose board 1 deals one suit to each hand (North
// the spades .. West the clubs), with the card look chosen; window tests of the table share it.

#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace brinvale::test {

struct TableFixture : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    explicit TableFixture(const QString& library = "Default", bool cardsFaces = true,
                          int design = 0, bool autoMakeable = false) {
        const QString root = dir.path() + "/";
        settings.Set(SettingsApp, "macro", "filelocation", root);
        settings.Set(SettingsApp, "macro", "library", library);
        settings.Set(SettingsApp, "Brinvale", "CardsFaces", cardsFaces ? "True" : "False");
        settings.Set(SettingsApp, "Brinvale", "CardDesign", QString::number(design));
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", autoMakeable ? "True" : "False");
        QDir(dir.path()).mkpath(library);
        WriteBytes(root + library + "/001.txt", OneSuitEachBoardFile());
    }
    void Open() { w = std::make_unique<frmMain>(m, services); }
    // Shows the window with the given inner size (pixels) and runs the first pass.
    void ShowInner(int width, int height) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QSize extra = w->size() - w->centralWidget()->size();
        w->resize(QSize(width, height) + extra);
        QTRY_COMPARE(w->centralWidget()->size(), QSize(width, height));
        w->timResize_Timer();
    }
};

}  // namespace brinvale::test
