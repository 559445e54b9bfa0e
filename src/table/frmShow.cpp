/*
 * Builds a dialog with one check box per suit and a Done button. The boxes start from the model's
 * SuitShown flags; a click hands the suit and its new state to the caller's callback, and the
 * dialog itself writes nothing to the model, which it holds as const.
 */
#include "table/frmShow.h"

#include "shell/QtTableWidgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>

namespace brinvale {

frmShow::frmShow(const ModBrinvale& m, std::function<void(int, bool)> showSuit, QWidget* parent)
    : QDialog(parent), m_(m), showSuit_(std::move(showSuit)) {
    setObjectName("frmShow");
    setWindowTitle("Show/Hide");
    auto* frame = new QGroupBox("Shows suits:", this);
    SetTwipsGeometry(frame, 120, 120, 2280, 1440);
    const char* names[4] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    for (int i = 0; i < 4; ++i) {
        chkSuit[i] = new QCheckBox(names[i], frame);
        chkSuit[i]->setObjectName(QString("chkSuit%1").arg(i));
        SetTwipsGeometry(chkSuit[i], 240, 360 + 240 * i, 1800, 240);
        // clicked is emitted for the user's clicks but not for setChecked, so loading the boxes in
        // Form_Load does not run the callback.
        connect(chkSuit[i], &QCheckBox::clicked, this, [this, i] { chkSuit_Click(i); });
    }
    Command1 = new QPushButton("Done", this);
    Command1->setObjectName("Command1");
    SetTwipsGeometry(Command1, 840, 1680, 1000, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Wide enough for its title beside the title bar's buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    // 2520 twips is the frame's 2280 with 120 on either side. A longer title widens the dialog,
    // and the frame and button are then centred again.
    const int width = std::max(Px(2520), QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 150);
    setFixedSize(width, Px(2200));
    frame->move((width - frame->width()) / 2, frame->y());
    Command1->move((width - Command1->width()) / 2, Command1->y());
    Form_Load();
}

void frmShow::Form_Load() {
    if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
    for (int i = 0; i < 4; ++i) chkSuit[i]->setChecked(m_.SuitShown[i]);
}

void frmShow::chkSuit_Click(int Index) {
    if (showSuit_) showSuit_(Index, chkSuit[Index]->isChecked());
}

void frmShow::Command1_Click() { accept(); }

}  // namespace brinvale
