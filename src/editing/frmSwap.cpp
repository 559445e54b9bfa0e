/*
 * Builds a dialog that collects a pair of hands or a pair of suits, or a turn of the deal, and
 * passes the numbers to two callbacks supplied by the caller. An option button that becomes
 * selected stores its index in a member and enables the matching Swap button only while the two
 * indexes differ; pressing Swap just forwards the stored pair. Handlers run through Guard. The
 * widgets and their connections must exist before Form_Load, because its starting selections
 * already run the option handlers.
 */
#include "editing/frmSwap.h"

#include "shell/Errors.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brinvale {

namespace {

// One titled group of four option buttons; `handler` runs when one of them becomes selected,
// by the user or by code.
QGroupBox* OptionGroup(QWidget* parent, const QString& title, const QStringList& captions,
                       std::array<QRadioButton*, 4>& buttons,
                       const std::function<void(int)>& handler) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QRadioButton(captions[i], box);
        group->addButton(buttons[i], i);
        layout->addWidget(buttons[i]);
    }
    // idToggled fires for the button losing the selection as well as for the one gaining it, so
    // only the checked one is reported. The handler is captured by value: the reference parameter
    // is bound to a temporary that is gone once the constructor's call ends.
    QObject::connect(group, &QButtonGroup::idToggled, box, [handler](int id, bool checked) {
        if (checked) handler(id);
    });
    return box;
}

}  // namespace

frmSwap::frmSwap(QWidget* mainWindow, ErrorReporter& errors, Operation swap, Operation swapSuit,
                 QPoint topLeft)
    : QDialog(mainWindow), errors_(errors), swap_(std::move(swap)), swapSuit_(std::move(swapSuit)) {
    setWindowTitle("Rotate/Swap");
    setModal(true);
    const QStringList seats{"North", "East", "South", "West"};
    const QStringList suits{"S", "H", "D", "C"};

    auto* hands = new QGroupBox("Swap Hands", this);
    auto* handsLayout = new QHBoxLayout(hands);
    handsLayout->addWidget(OptionGroup(hands, "From:", seats, OptFrom,
                                       [this](int i) { Guard([&] { OptFrom_Click(i); }); }));
    handsLayout->addWidget(OptionGroup(hands, "To:", seats, OptTo,
                                       [this](int i) { Guard([&] { OptTo_Click(i); }); }));
    cmdSwap = new QPushButton("Swap", hands);
    handsLayout->addWidget(cmdSwap, 0, Qt::AlignBottom);

    auto* suitBox = new QGroupBox("Swap Suits", this);
    auto* suitLayout = new QHBoxLayout(suitBox);
    suitLayout->addWidget(OptionGroup(suitBox, "Swap", suits, OptFromSuit,
                                      [this](int i) { Guard([&] { OptFromSuit_Click(i); }); }));
    suitLayout->addWidget(OptionGroup(suitBox, "With", suits, OptToSuit,
                                      [this](int i) { Guard([&] { OptToSuit_Click(i); }); }));
    cmdSwapSuit = new QPushButton("Swap", suitBox);
    suitLayout->addWidget(cmdSwapSuit, 0, Qt::AlignBottom);

    auto* rotate = new QGroupBox("Rotate hands", this);
    auto* rotateLayout = new QHBoxLayout(rotate);
    const QStringList turns{"Clockwise", "Anti-clockwise", QString::fromUtf8("180\u00B0")};
    for (int i = 0; i < 3; ++i) {
        cmdRotate[i] = new QPushButton(turns[i], rotate);
        rotateLayout->addWidget(cmdRotate[i]);
        connect(cmdRotate[i], &QPushButton::clicked, this,
                [this, i] { Guard([&] { cmdRotate_Click(i); }); });
    }

    cmdcancel = new QPushButton("Done", this);
    // With auto-default off everywhere and no default set, Enter pressed in an option group does
    // not trigger a swap or a turn.
    cmdcancel->setAutoDefault(false);
    cmdSwap->setAutoDefault(false);
    cmdSwapSuit->setAutoDefault(false);
    for (auto* b : cmdRotate) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hands);
    layout->addWidget(suitBox);
    layout->addWidget(rotate);
    layout->addWidget(cmdcancel, 0, Qt::AlignRight);

    connect(cmdSwap, &QPushButton::clicked, this, [this] { Guard([&] { cmdSwap_Click(); }); });
    connect(cmdSwapSuit, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdSwapSuit_Click(); }); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdcancel_Click(); }); });

    Guard([&] { Form_Load(mainWindow, topLeft); });
}

void frmSwap::Guard(const std::function<void()>& step) { errors_.guarded("frmSwap", step); }

void frmSwap::Form_Load(QWidget* mainWindow, QPoint topLeft) {
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    move(topLeft);
    // These selections also fill the members. From 0 arrives while mTo is still 0 and disables
    // Swap; To 1 then makes the pair 0 and 1 and enables it again. The suit pair goes the same
    // way.
    OptFrom[0]->setChecked(true);
    OptTo[1]->setChecked(true);
    OptFromSuit[0]->setChecked(true);
    OptToSuit[1]->setChecked(true);
}

void frmSwap::OptFrom_Click(int index) {
    mFrom = index;
    cmdSwap->setEnabled(mFrom != mTo);
}

void frmSwap::OptTo_Click(int index) {
    mTo = index;
    cmdSwap->setEnabled(mFrom != mTo);
}

void frmSwap::OptFromSuit_Click(int index) {
    mFromSuit = index;
    cmdSwapSuit->setEnabled(mFromSuit != mToSuit);
}

void frmSwap::OptToSuit_Click(int index) {
    mToSuit = index;
    cmdSwapSuit->setEnabled(mFromSuit != mToSuit);
}

void frmSwap::cmdSwap_Click() { swap_(mFrom, mTo); }

void frmSwap::cmdSwapSuit_Click() { swapSuit_(mFromSuit, mToSuit); }

// Turns share the callback for hands: the first argument becomes 4 (clockwise), 5 (anti-clockwise)
// or 6 (180 degrees), beyond the seat indexes 0 to 3, and the second is a plain 0.
void frmSwap::cmdRotate_Click(int index) { swap_(index + 4, 0); }

void frmSwap::cmdcancel_Click() { accept(); }

}  // namespace brinvale
