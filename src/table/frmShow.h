#pragma once
// The "Show/Hide" dialog: one check box per suit; a click shows or hides that suit on the table
// at once, while the dialog stays open.

#include "model/ModBrinvale.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

namespace brinvale {

class frmShow : public QDialog {
    Q_OBJECT
public:
    // `showSuit(suit, show)` is called for every click on a check box.
    frmShow(const ModBrinvale& m, std::function<void(int, bool)> showSuit, QWidget* parent);

    std::array<QCheckBox*, 4> chkSuit{};
    QPushButton* Command1 = nullptr;  // "Done"

    void Form_Load();
    void chkSuit_Click(int Index);
    void Command1_Click();

private:
    const ModBrinvale& m_;
    std::function<void(int, bool)> showSuit_;
};

}  // namespace brinvale
