/*
 * Puts one question with three buttons in a modal dialog; each button writes its answer into the
 * shared model and then closes the dialog, so the caller reads the choice from the model
 * afterwards.
 */
#include "editing/frmPreview.h"

#include "editing/Generator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brinvale {

frmPreview::frmPreview(QWidget* mainWindow, ModBrinvale& model, int left, int top)
    : QDialog(mainWindow), m(model) {
    setWindowTitle("Preview");
    setModal(true);
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(AcceptDealText(m.BoardNo), this);
    layout->addWidget(lblMessage);
    cmdYes = new QPushButton("Yes", this);
    cmdNo = new QPushButton("No", this);
    cmdCancel = new QPushButton("Cancel", this);
    for (QPushButton* b : {cmdYes, cmdNo, cmdCancel}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    cmdYes->setDefault(true);
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    adjustSize();
    // Needs the size set by adjustSize, since half the width is taken off to centre the dialog on
    // `left`: 800 with a width of 200 gives 700.
    move(left - width() / 2, top);
}

void frmPreview::cmdYes_Click() {
    m.PreviewAnswer = "Yes";
    accept();
}

void frmPreview::cmdNo_Click() {
    m.PreviewAnswer = "No";
    accept();
}

// Closes with accept() as the other two do, so the dialog's result code does not tell Cancel from
// Yes.
void frmPreview::cmdCancel_Click() {
    m.PreviewAnswer = "Cancel";
    accept();
}

}  // namespace brinvale
