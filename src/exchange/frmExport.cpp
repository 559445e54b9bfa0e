/*
 * Builds the export dialog in code and writes the user's choices straight into the shared model.
 * The constructor creates the widgets, connects their clicks and then runs Form_Load, which fills
 * the board lists and sets the starting format. Clicks and loading go through Guard, which hands
 * the step to the error reporter. The format is stored as soon as it is picked, the range when
 * Export is pressed.
 */
#include "exchange/frmExport.h"

#include "model/TextCodec.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brinvale {

frmExport::frmExport(QWidget* mainWindow, ModBrinvale& m, Prompter& prompter, ErrorReporter& errors)
    : QDialog(mainWindow), m_(m), prompter_(prompter), errors_(errors) {
    setObjectName("frmExport");
    setWindowTitle("Export");

    Frame1 = new QGroupBox("Export deals:", this);
    Frame1->setObjectName("Frame1");
    Label1[0] = new QLabel("From:", Frame1);
    Label1[1] = new QLabel("to:", Frame1);
    cmbFrom = new QComboBox(Frame1);
    cmbFrom->setObjectName("cmbFrom");
    cmbTo = new QComboBox(Frame1);
    cmbTo->setObjectName("cmbTo");
    for (QComboBox* c : {cmbFrom, cmbTo}) {
        // A number may be typed as well as picked. NoInsert keeps typed text out of the list, so
        // cmdGo_Click reads the text and not the index.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    auto* range = new QHBoxLayout;
    range->addWidget(Label1[0]);
    range->addWidget(cmbFrom);
    range->addWidget(Label1[1]);
    range->addWidget(cmbTo);
    auto* types = new QHBoxLayout;
    // These captions are also the values stored in ExportType, so rewording a button changes the
    // format handed on.
    const char* captions[3] = {"pbn", "dlm", "lin"};
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(captions[i], Frame1);
        optType[i]->setObjectName(QString("optType%1").arg(i));
        types->addWidget(optType[i]);
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { Guard([&] { optType_Click(i); }); });
    }
    auto* inner = new QVBoxLayout(Frame1);
    inner->addLayout(range);
    inner->addLayout(types);

    cmdGo = new QPushButton("Export", this);
    cmdGo->setObjectName("cmdGo");
    cmdGo->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    connect(cmdGo, &QPushButton::clicked, this, [this] { Guard([&] { cmdGo_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdCancel_Click(); }); });

    // Comes last because it fills and checks widgets created above.
    Guard([&] { Form_Load(mainWindow); });
}

void frmExport::Guard(const std::function<void()>& step) { errors_.guarded("frmExport", step); }

void frmExport::Form_Load(QWidget* mainWindow) {
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    // Every number from the first to the last board, also those without a file.
    for (int b = m_.FirstBoard; b <= m_.LastBoard; ++b) {
        cmbFrom->addItem(QString::number(b));
        cmbTo->addItem(QString::number(b));
    }
    cmbFrom->setCurrentIndex(0);
    // Boards 1 to 16 give indexes 0 to 15, so the whole range is preselected; with no boards the
    // index is -1, meaning no selection.
    cmbTo->setCurrentIndex(cmbTo->count() - 1);
    m_.ExportType = "pbn";
    optType[0]->setChecked(true);
    // Checking a button from code does not emit clicked, so the handler is called directly.
    optType_Click(0);
}

void frmExport::optType_Click(int Index) { m_.ExportType = optType[Index]->text(); }

void frmExport::cmdGo_Click() {
    m_.ExportFrom = LeadingInteger(cmbFrom->currentText());
    m_.ExportTo = LeadingInteger(cmbTo->currentText());
    // Boards 5 to 5 pass, 5 to 3 do not. The values are already in the model by now; after a
    // refusal the dialog stays open for another try.
    if (m_.ExportFrom <= 0 || m_.ExportTo <= 0 || m_.ExportTo < m_.ExportFrom) {
        prompter_.Message("Please enter a valid range", Buttons::OK);
        return;
    }
    accept();
}

void frmExport::cmdCancel_Click() {
    // The 0 tells the caller that nothing is to be exported; ExportFrom and ExportType keep their
    // values.
    m_.ExportTo = 0;
    // The base class is named on purpose: a plain reject() would reach the override below and call
    // this method again without end.
    QDialog::reject();
}

void frmExport::reject() { cmdCancel_Click(); }

}  // namespace brinvale
