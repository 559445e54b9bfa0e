#pragma once
// "Generate Hands": the constraints of a generation run. Works on the generation variables of
// ModBrinvale directly: the option buttons and hand-type lists write theirs at once, the lists of
// lengths, points and boards only through Generate, after the checks of CheckConstraints.

#include "model/ModBrinvale.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace brinvale {

class ErrorReporter;
class Prompter;

class frmGenerate : public QDialog {
    Q_OBJECT
public:
    frmGenerate(QWidget* mainWindow, ModBrinvale& m, Prompter& prompter, ErrorReporter& errors);

    ModBrinvale& m;

    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> optnGen{};
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 2> optSpecify{};
    QGroupBox* Frame5 = nullptr;
    std::array<QComboBox*, 2> cmbBoards{};
    QCheckBox* chkPreview = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Per hand panel h (0 "Hand 1", 1 "Hand 2"); optSuit[0] is optSuit1, optSuit[1] optSuit2, and
    // likewise optType and optHandType.
    std::array<QGroupBox*, 2> Frame1{};
    std::array<std::array<QRadioButton*, 4>, 2> optSuit{};
    std::array<QGroupBox*, 2> Frame4{};
    std::array<std::array<QRadioButton*, 2>, 2> optType{};
    std::array<QComboBox*, 2> cmbMinPoints{}, cmbMaxPoints{};
    std::array<QGroupBox*, 2> fraSuitLength{};
    std::array<QLabel*, 8> lblSuit{};  // 4h + s
    std::array<QComboBox*, 8> cmbMinCards{}, cmbMaxCards{};
    std::array<QGroupBox*, 2> fraHandType{};
    std::array<QComboBox*, 2> cmbHandType{};
    std::array<QGroupBox*, 2> fraOptions{};
    std::array<std::array<QRadioButton*, 2>, 2> optHandType{};

    void optnGen_Click(int Index);
    void optSpecify_Click(int Index);
    void optSuit_Click(int h, int Index);
    void optType_Click(int h, int Index);
    void cmbHandType_Click(int h);
    void optHandType_Click(int h, int Index);
    void cmbMinCards_Click(int Index);
    void cmbMaxCards_Click(int Index);
    void cmbMinPoints_Click(int h);
    void cmbMaxPoints_Click(int h);
    void cmbBoards_Click(int Index);
    void cmdGo_Click();
    void cmdCancel_Click();

private:
    void CreateControls();
    QGroupBox* CreateHandPanel(int h);
    void Form_Load(QWidget* mainWindow);
    void Guard(const std::function<void()>& step);

    Prompter& prompter_;
    ErrorReporter& errors_;
};

}  // namespace brinvale
