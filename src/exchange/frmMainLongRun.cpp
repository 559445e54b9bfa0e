// The progress panel of long runs on the main window: start, one step per board, end, Cancel.
#include "shell/frmMain.h"

#include "exchange/LongRun.h"
#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/ParallelWrites.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <memory>

namespace brinvale {

namespace {

// While a run is on, the window takes no input but the Cancel button's: the controls around the
// panel are disabled, and keys, shortcuts and closing the window are held back (the window's own
// key handler would otherwise still move cards while the run turns the event loop).
class LongRunState : public QObject {
public:
    LongRunState(frmMain& w) : QObject(&w), w_(w) {
        held_.setSingleShot(true);
        connect(&held_, &QTimer::timeout, this, [this] { PaintCaption(); });
    }

    // A board often takes less time than painting its caption on the screen: the caption is
    // painted at most once every `intervalMs`, and one held back when its time comes (at any
    // turn of the event loop, also while the run waits).
    void SetCaption(const QString& text, int intervalMs) {
        caption_ = text;
        const qint64 since = shown_.isValid() ? shown_.elapsed() : intervalMs;
        if (since >= intervalMs)
            PaintCaption();
        else if (!held_.isActive())
            held_.start(int(intervalMs - since));
    }

    void DisableAround(QWidget* keep) {
        for (QWidget* w = keep; w && w != &w_; w = w->parentWidget()) {
            QWidget* parent = w->parentWidget();
            if (!parent) break;
            for (QObject* o : parent->children()) {
                auto* sibling = qobject_cast<QWidget*>(o);
                if (!sibling || sibling == w || sibling->isWindow()) continue;
                Disable(sibling);
            }
        }
        if (w_.menuBar()) Disable(w_.menuBar());
    }

    // Only what this run disabled is enabled again: a control that was off before stays off.
    void Restore() {
        for (const QPointer<QWidget>& w : disabled_)
            if (w) w->setEnabled(true);
        disabled_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (watched == w_.cmdCancelImport) return false;
            return OfWindow(watched);
        case QEvent::Shortcut:
            return OfWindow(watched);
        case QEvent::Close:
            if (watched == &w_) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void PaintCaption() {
        held_.stop();
        w_.lblProgress->setText(caption_);
        // Only the caption changes from board to board: the table behind the panel stays as it was.
        w_.lblProgress->repaint();
        shown_.restart();
    }
    void Disable(QWidget* w) {
        if (w->testAttribute(Qt::WA_ForceDisabled)) return;
        w->setEnabled(false);
        disabled_ << QPointer<QWidget>(w);
    }
    // The object lives in the main window itself (a dialog over it is a window of its own).
    bool OfWindow(QObject* o) const {
        for (; o; o = o->parent())
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) return o == &w_;
        return false;
    }

    frmMain& w_;
    QList<QPointer<QWidget>> disabled_;
    QString caption_;       // the caption of the board whose turn it is
    QElapsedTimer shown_;   // since the caption on show was painted
    QTimer held_;           // paints a caption held back when its time comes

public:
    std::unique_ptr<ParallelWrites> writes;  // null unless the run saves in parallel
    std::deque<int> writing;                 // the board of each write handed over, in order
    std::deque<bool> quiet;                  // beside `writing`: a failure of it is not reported
};

// Boards whose writes are not yet reported: a run waits for the oldest beyond these.
constexpr size_t MaxWaitingSaves = 64;

// Reports the writes finished, in the order of the saves, once at least the `oldest` are.
void TakeSaves(frmMain& w, LongRunState& state, size_t oldest) {
    for (const ParallelWrites::Done& done : state.writes->Take(oldest)) {
        const int board = state.writing.front();
        const bool quiet = state.quiet.front();
        state.writing.pop_front();
        state.quiet.pop_front();
        if (done.result == BoardWrite::Written)
            w.CountSavedBoard(board);
        else if (quiet)
            continue;
        else if (done.result == BoardWrite::AccessDenied)
            w.services.prompter.Message(CannotWriteMessage(done.path), Buttons::OK);
        else if (done.error == Err::DiskFull)
            w.ReportDiskFull(done.path);
        else
            w.Guard([&] { RaiseError(done.error); });
    }
}

}  // namespace

void frmMain::SetUpLongRun() {
    cmdCancelImport->setObjectName("cmdCancelImport");
    lblProgress->setObjectName("lblProgress");
    connect(cmdCancelImport, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdCancelImport_Click(); }); });
    SetUpExport();
}

void frmMain::cmdCancelImport_Click() { CancelRequested = true; }

void frmMain::StartProgress() {
    CancelRequested = false;
    lblProgress->clear();
    fraProgress->show();
    fraProgress->raise();
    fraHands[CentreFrame]->hide();
    fraTableInfo->hide();
    if (!longRun_) {
        auto* state = new LongRunState(*this);
        state->DisableAround(fraProgress);
        qApp->installEventFilter(state);
        longRun_ = state;
    }
    EnterLongRun();
    cmdCancelImport->setFocus();
}

bool frmMain::ProgressStep(const QString& Verb, int Board) {
    CollectSaves(false);
    if (auto* state = static_cast<LongRunState*>(longRun_))
        state->SetCaption(ProgressCaption(Verb, Board), ProgressCaptionMs);
    // One turn of the event loop: a click on Cancel is delivered here.
    QCoreApplication::processEvents();
    return !RunStopped();
}

void frmMain::EndProgress() {
    // Runs from ProgressRun's destructor, also while an error unwinds: it must not throw.
    try {
        if (auto* state = static_cast<LongRunState*>(longRun_)) {
            CollectSaves(true);
            longRun_ = nullptr;
            qApp->removeEventFilter(state);
            state->Restore();
            delete state;
        }
        LeaveLongRun();
        fraProgress->hide();
        fraHands[CentreFrame]->show();
        fraTableInfo->show();
    } catch (...) {
    }
}

void frmMain::SaveInParallel() {
    auto* state = static_cast<LongRunState*>(longRun_);
    if (state && !state->writes) state->writes = std::make_unique<ParallelWrites>();
}

bool frmMain::SavingInParallel() const {
    const auto* state = static_cast<const LongRunState*>(longRun_);
    return state && state->writes;
}

void frmMain::QueueSave(int board, const QString& path, const QByteArray& bytes, bool quiet) {
    auto* state = static_cast<LongRunState*>(longRun_);
    // Two writes of one file never run side by side (the later must win), and only so many
    // boards wait in memory.
    const bool again =
        std::find(state->writing.begin(), state->writing.end(), board) != state->writing.end();
    if (again)
        CollectSaves(true);
    else if (state->writing.size() >= MaxWaitingSaves)
        TakeSaves(*this, *state, state->writing.size() - MaxWaitingSaves + 1);
    state->writes->Write(path, bytes);
    state->writing.push_back(board);
    state->quiet.push_back(quiet);
}

void frmMain::CollectSaves(bool wait) {
    auto* state = static_cast<LongRunState*>(longRun_);
    if (!state || !state->writes) return;
    TakeSaves(*this, *state, wait ? SIZE_MAX : 0);
}


}  // namespace brinvale
