#pragma once
// "Delete Library": moves a library other than the current one to the trash, without a further
// question.

#include "model/ModBrinvale.h"
#include "shell/AppServices.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace brinvale {

class frmDeleteLib : public QDialog {
    Q_OBJECT
public:
    frmDeleteLib(ModBrinvale& m, AppServices& services, QWidget* parent);

    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbLibs = nullptr;
    QPushButton* cmdok = nullptr;      // "Recycle " and the chosen library
    QPushButton* cmdCancel = nullptr;

    // Loads the list and shows the dialog modally; returns at once, cancelled, when the root
    // holds no library.
    void ShowModal();

    void Form_Load();
    void cmbLibs_Click();
    void cmdok_Click();
    void cmdCancel_Click();
    void Form_Unload();

    bool mOK = false;
    QString mLib;

    void done(int result) override;

private:
    bool Guard(const std::function<void()>& step);
    ModBrinvale& m_;
    AppServices& services_;
    bool closeAtOnce_ = false;
};

}  // namespace brinvale
