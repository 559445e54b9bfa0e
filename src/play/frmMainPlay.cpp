// Card play in the main window (filled by the card-play subsystem).
#include "shell/frmMain.h"

namespace brinvale {

void frmMain::SetUpPlay() {}

}  // namespace brinvale
