#pragma once
// "Export": the range of boards and the format of an export. The dialog hands its result back in
// the export variables: ExportFrom and ExportTo (ExportTo 0 when it was cancelled or closed) and
// ExportType ("pbn", "dlm" or "lin").

#include "model/ModBrinvale.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace brinvale {

class ErrorReporter;
class Prompter;

class frmExport : public QDialog {
    Q_OBJECT
public:
    frmExport(QWidget* mainWindow, ModBrinvale& m, Prompter& prompter, ErrorReporter& errors);

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    QComboBox* cmbFrom = nullptr;
    QComboBox* cmbTo = nullptr;
    std::array<QRadioButton*, 3> optType{};
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdCancel = nullptr;

    void optType_Click(int Index);
    void cmdGo_Click();
    void cmdCancel_Click();

protected:
    // A close through the window frame or Esc counts as Cancel.
    void reject() override;

private:
    void Form_Load(QWidget* mainWindow);
    void Guard(const std::function<void()>& step);

    ModBrinvale& m_;
    Prompter& prompter_;
    ErrorReporter& errors_;
};

}  // namespace brinvale
