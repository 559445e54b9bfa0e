// Double-dummy analysis of the main window (filled by the analysis subsystem).
#include "shell/frmMain.h"

namespace brinvale {

void frmMain::SetUpAnalysis() {}
void frmMain::GetDDS(bool) {}
void frmMain::cmdDDS_Click() {}

}  // namespace brinvale
