#pragma once
// The start window: version, the log of the start steps, the launch button and its check box,
// and the download panel of the update check. It hands over to the main window when it closes.

#include "shell/UpdateCheck.h"
#include "shell/modStartUp.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace brinvale {

class dlgSplash : public QDialog, public StartWindow, public UpdateWindow {
    Q_OBJECT
public:
    dlgSplash(ModBrinvale& m, AppServices& services, QWidget* parent = nullptr);

    // Runs the start procedure in this window. While it runs the window cannot be closed, so
    // that the log and the update check never write to a window that is gone.
    void RunMain(const QString& programFolder, const ProgramVersion& version = {},
                 const std::function<void(StartWindow&)>& updateCheck = {});
    bool StartStepsRunning() const { return running_; }

    // StartWindow
    void Open() override;
    void AddToLog(const QString& Text) override;
    void SetVersionText(const QString& text) override;
    void SetAutoLaunchTicked(bool ticked) override;
    void SetLaunchVisible(bool visible) override;
    void CloseWindow() override;

    // UpdateWindow (AddToLog above serves both).
    void SetDownloadVisible(bool visible) override;
    void SetDownloadPercent(int percent) override;
    void SetTimeRemaining(const QString& text) override;

    // Events.
    void Form_Load();
    void Form_Unload();
    void chkAutoLaunch_Click();
    void cmdLaunch_Click();
    void cmdStop_Click();

    QLabel* lblCaption = nullptr;
    QLabel* lblVer = nullptr;
    QListWidget* lstLog = nullptr;
    QPushButton* cmdLaunch = nullptr;
    QCheckBox* chkAutoLaunch = nullptr;
    QGroupBox* fraDownload = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LblTimeRemaining = nullptr;
    QPushButton* cmdStop = nullptr;

signals:
    // The window has closed: the main window opens now. Emitted once.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Esc

private:
    bool Guard(const std::function<void()>& step);
    void CentreHorizontally(QWidget* w);

    ModBrinvale& m_;
    AppServices& services_;
    bool running_ = false;
    bool unloaded_ = false;
};

}  // namespace brinvale
