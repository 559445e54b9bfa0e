#include "table/frmShow.h"

#include "shell/QtTableWidgets.h"

#include <QCheckBox>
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
        connect(chkSuit[i], &QCheckBox::clicked, this, [this, i] { chkSuit_Click(i); });
    }
    Command1 = new QPushButton("Done", this);
    Command1->setObjectName("Command1");
    SetTwipsGeometry(Command1, 840, 1680, 1000, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ResizeTwips(this, 2520, 2200);
    setFixedSize(size());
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
