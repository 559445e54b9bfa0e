/*
 * Builds the start window and lets the start procedure and the update check write into it. RunMain
 * hands the window to Main as its StartWindow, and the overrides then fill the log, the version
 * label and the download panel. Button clicks go through Guard to their handlers. Closing only
 * hides the window and emits Unloaded; running_ holds back the close box and Esc during the start
 * steps, and unloaded_ keeps a second close from emitting again.
 */
#include "shell/dlgSplash.h"

#include "shell/Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace brinvale {

namespace {

// 1440 twips make an inch, so 15 twips are one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

// Integer division drops the remainder: 9255 twips give 617 pixels, and 500 give 33 rather than
// 33.3.
int Px(int twips) { return twips / kTwipsPerPixel; }

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

dlgSplash::dlgSplash(ModBrinvale& m, AppServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_(m),
      services_(services) {
    setObjectName("dlgSplash");
    setWindowTitle("Brinvale");
    setModal(false);
    setFixedSize(Px(9255), Px(8010));

    lblCaption = new QLabel("Starting Brinvale...", this);
    lblCaption->setObjectName("lblCaption");
    QFont captionFont("Arial", 24);
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);
    // Only the position, 80 and 8 pixels, lasts: adjustSize then replaces the given size with what
    // the bold caption needs.
    Place(lblCaption, 1200, 120, 4575, 540);
    lblCaption->adjustSize();

    lblVer = new QLabel(this);
    lblVer->setObjectName("lblVer");
    Place(lblVer, 2880, 840, 480, 195);

    lstLog = new QListWidget(this);
    lstLog->setObjectName("lstLog");
    Place(lstLog, 600, 1680, 8055, 3570);

    cmdLaunch = new QPushButton("Launch Brinvale", this);
    cmdLaunch->setObjectName("cmdLaunch");
    Place(cmdLaunch, 600, 5520, 1215, 495);
    // The caption is wider than the button's given width in this font: let it fit.
    cmdLaunch->resize(std::max(cmdLaunch->width(), cmdLaunch->sizeHint().width()),
                      cmdLaunch->height());

    chkAutoLaunch = new QCheckBox("Launch Brinvale automatically", this);
    chkAutoLaunch->setObjectName("chkAutoLaunch");
    Place(chkAutoLaunch, 600, 6120, 4215, 495);

    fraDownload = new QGroupBox("Downloading Update ...", this);
    fraDownload->setObjectName("fraDownload");
    Place(fraDownload, 600, 6720, 8055, 1215);
    // The bar, the time label and the stop button are children of the group box, so their
    // positions count from its corner and they show and hide with it.
    ProgressBar1 = new QProgressBar(fraDownload);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    Place(ProgressBar1, 120, 240, 4095, 255);
    LblTimeRemaining = new QLabel(fraDownload);
    LblTimeRemaining->setObjectName("LblTimeRemaining");
    Place(LblTimeRemaining, 240, 600, 3975, 375);
    cmdStop = new QPushButton("Stop download", fraDownload);
    cmdStop->setObjectName("cmdStop");
    Place(cmdStop, 5760, 360, 1215, 495);
    cmdStop->resize(std::max(cmdStop->width(), cmdStop->sizeHint().width()), cmdStop->height());
    fraDownload->hide();

    // clicked: the user's ticks only; the start procedure sets the box without storing it again.
    connect(chkAutoLaunch, &QCheckBox::clicked, this, [this] { Guard([&] { chkAutoLaunch_Click(); }); });
    connect(cmdLaunch, &QPushButton::clicked, this, [this] { Guard([&] { cmdLaunch_Click(); }); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { Guard([&] { cmdStop_Click(); }); });
}

// Runs a handler under the error handling shared by the program, with this window's name as the
// source.
bool dlgSplash::Guard(const std::function<void()>& step) {
    return services_.errors.guarded("dlgSplash", step);
}

void dlgSplash::RunMain(const QString& programFolder, const ProgramVersion& version,
                        const std::function<void(StartWindow&)>& updateCheck) {
    running_ = true;
    // The destructor clears running_ even when Main leaves by an exception; otherwise the close
    // box and Esc would stay dead for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    Main(m_, services_, *this, programFolder, version, updateCheck);
}

void dlgSplash::Open() {
    Guard([&] { Form_Load(); });
}

void dlgSplash::Form_Load() {
    cmdLaunch->hide();
    // Centred across the screen, 500 twips above its middle.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area may not start at 0,0, so its left and top are added. On 1920 x 1040
        // at 0,0 the 617 x 534 window lands at x 651 and y 253 - 33 = 220.
        const QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - width()) / 2,
             s.top() + (s.height() - height()) / 2 - Px(500));
    }
    show();
    raise();
    // Paints at once instead of waiting for the event loop, which may not get a turn while the
    // start steps run.
    repaint();
}

void dlgSplash::CentreHorizontally(QWidget* w) {
    w->move((width() - w->width()) / 2, w->y());
}

void dlgSplash::AddToLog(const QString& Text) {
    // Errors here are reported under the start procedure's name, not this window's.
    services_.errors.guarded("modStartUp", [&] {
        lstLog->addItem(Text);
        // The newest line becomes the current one, so the list follows the log as it grows.
        lstLog->setCurrentRow(lstLog->count() - 1);
        lstLog->scrollToItem(lstLog->currentItem());
        lstLog->repaint();
    });
}

void dlgSplash::SetVersionText(const QString& text) {
    lblVer->setText(text);
    // The label must take its new width before it is centred, because centring works from that
    // width.
    lblVer->adjustSize();
    CentreHorizontally(lblVer);
    CentreHorizontally(lblCaption);
    repaint();
}

void dlgSplash::SetAutoLaunchTicked(bool ticked) { chkAutoLaunch->setChecked(ticked); }

void dlgSplash::SetLaunchVisible(bool visible) { cmdLaunch->setVisible(visible); }

void dlgSplash::SetDownloadVisible(bool visible) {
    fraDownload->setVisible(visible);
    fraDownload->repaint();
}

// More bytes than announced give a percentage above 100: the bar keeps its last value.
void dlgSplash::SetDownloadPercent(int percent) {
    if (percent >= ProgressBar1->minimum() && percent <= ProgressBar1->maximum())
        ProgressBar1->setValue(percent);
}

void dlgSplash::SetTimeRemaining(const QString& text) { LblTimeRemaining->setText(text); }

void dlgSplash::CloseWindow() { Guard([&] { Form_Unload(); }); }

// The flag is set before the signal goes out, so a slot that closes the window again returns at
// the first line.
void dlgSplash::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    hide();
    emit Unloaded();
}

void dlgSplash::chkAutoLaunch_Click() {
    // Stores the box as it stands after the click, since Qt changes the tick before it emits
    // clicked.
    StoreAutoLaunch(m_, services_.settings, chkAutoLaunch->isChecked());
}

void dlgSplash::cmdLaunch_Click() { CloseWindow(); }

// Only raises a flag in the shared model; the click itself does not wait for a download to end.
void dlgSplash::cmdStop_Click() { m_.StopDownload = true; }

// The window is only hidden, never destroyed, so nothing the start procedure still holds can
// dangle; while the start steps run the user cannot close it at all.
void dlgSplash::closeEvent(QCloseEvent* e) {
    // The event is refused in both cases, so Qt does not close the window itself; CloseWindow does
    // the hiding.
    e->ignore();
    if (!running_) CloseWindow();
}

// QDialog sends Esc here. The base version is not called, so Esc takes the same path as the close
// box.
void dlgSplash::reject() {
    if (!running_) CloseWindow();
}

}  // namespace brinvale
