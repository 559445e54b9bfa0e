#pragma once
// "Copy Library": copies the current library under a new name typed by the user. The copy does
// not become the current library.

#include "model/ModBrinvale.h"
#include "shell/AppServices.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brinvale {

class frmCopyLib : public QDialog {
    Q_OBJECT
public:
    frmCopyLib(ModBrinvale& m, AppServices& services, QWidget* parent);

    QLabel* lblCopy = nullptr;
    QGroupBox* fraCopy = nullptr;
    QLineEdit* txtLibName = nullptr;
    QPushButton* cmdOK = nullptr;      // "Copy"
    QPushButton* cmdCancel = nullptr;

    // Loads the dialog and shows it modally.
    void ShowModal();

    void Form_Load();
    void txtLibName_KeyPress(int& KeyAscii);
    void txtLibName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_Unload();

    bool mOK = false;

    // Every way of closing (Copy, Cancel, Esc, the close box) passes here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Guard(const std::function<void()>& step);
    ModBrinvale& m_;
    AppServices& services_;
};

}  // namespace brinvale
