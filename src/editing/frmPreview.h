#pragma once
// "Preview": offers one generated deal for acceptance. The answer ("Yes", "No" or "Cancel") goes
// to ModBrinvale::PreviewAnswer; closing the window otherwise leaves that as it was.

#include "model/ModBrinvale.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace brinvale {

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // `left` is the dialog's left edge on the screen in pixels (centred over the table's
    // centre), `top` its top edge.
    frmPreview(QWidget* mainWindow, ModBrinvale& m, int left, int top);

    ModBrinvale& m;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdYes_Click();
    void cmdNo_Click();
    void cmdCancel_Click();
};

}  // namespace brinvale
