// Imported results in the main window (filled by the results subsystem).
#include "shell/frmMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace brinvale {

void frmMain::SetUpResults() {}

void frmMain::LoadLinData() {
    LinLoaded = false;
    LinPlayerFound = false;
}

void frmMain::SetLinVisible() {
    for (auto* l : lblLinData) l->setVisible(LinLoaded);
    cmbLinNames->setVisible(LinLoaded);
    fraTraveller->setVisible(LinLoaded);
}

void frmMain::ReadLinBidding(QString&, bool& NoNames, bool& Played) {
    NoNames = true;
    Played = false;
    LinPlayerFound = false;
}

}  // namespace brinvale
