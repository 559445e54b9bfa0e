// Export of a range of boards as PBN, DLM or LIN: the File menu command, the range check and the
// export run the three writers share.
#include "shell/frmMain.h"

#include "exchange/LongRun.h"

namespace brinvale {

void frmMain::SetUpExport() {}

bool frmMain::CheckRange() {
    const QList<int> missing = MissingBoards(m.LibraryFolder, m.ExportFrom, m.ExportTo);
    if (missing.isEmpty()) return true;
    services.prompter.Message(MissingBoardsMessage(missing), Buttons::OK);
    return false;
}

}  // namespace brinvale
