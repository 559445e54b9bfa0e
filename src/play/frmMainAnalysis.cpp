// Double-dummy analysis of the main window: the "DDS" button and GetDDS, which every caller
// (board load, display, generation, export) uses to fill the makeable-contracts table.
#include "shell/frmMain.h"

#include "play/Analysis.h"

#include <QGroupBox>
#include <QPushButton>

namespace brinvale {

void frmMain::SetUpAnalysis() {
    SetUpHelp();
    connect(cmdDDS, &QPushButton::clicked, this, [this] { Guard([&] { cmdDDS_Click(); }); });
}

// A deal that is not four hands of 13 distinct cards, or a failed solver call, changes nothing;
// only the button's call (ShowWarning) tells the user why.
void frmMain::GetDDS(bool ShowWarning) {
    const AnalysisOutcome outcome = AnalyseDeal(m, RunSolver ? *RunSolver : services.solver);
    if (!outcome.done) {
        if (ShowWarning) services.prompter.Message(outcome.message, Buttons::OK);
        return;
    }
    // A run's own board: the table on show stays that of the board on the table.
    if (longRun_) return;
    UpdateCommands();  // Save, for the new table
    DisplayStats();
    fraMakeable->setVisible(m.ShowMakeable);
}

void frmMain::cmdDDS_Click() {
    GetDDS(true);
    DisplayStats();
}

}  // namespace brinvale
