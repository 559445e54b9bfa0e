#pragma once
// The folder browser: the one way the program asks for a folder.

#include "shell/Errors.h"
#include "shell/Prompter.h"

#include <QString>

namespace brinvale {

// Shows the modal folder chooser under `title`, starting at `startFolder` (empty: no
// preselection; a folder that does not exist is passed on as it is). Returns the chosen folder's
// absolute path without a final "/" (the root alone is "/"), or the empty text when the user
// cancels or the choice is no local folder. `owner` is kept for the callers' sake: every caller
// passes 0 and the chooser has no owner window. Failures are reported under "modFolder".
QString BrowseForFolder(Prompter& prompter, ErrorReporter& errors, int owner,
                        const QString& startFolder, const QString& title);

// Where a folder chooser starts: the last folder the user chose while it still exists, else the
// user's home folder (never the folder the program was started from).
QString FolderBrowseStart(const QString& lastChosen);

}  // namespace brinvale
