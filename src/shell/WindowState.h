#pragma once
// The states of the main window and which of its commands each state offers. The window works
// out its state and applies this one table to its controls whenever the state changes
// (frmMain::UpdateCommands); a command that a state offers may still wait for its own condition
// (Save for a change, Play for a complete deal, Undo for a played card, ...).

#include <array>

namespace brinvale {

enum class WindowState {
    Editing,       // edit mode: the deal, the auction and the library can be changed
    BiddingView,   // the bidding box is open over the table
    PlayUnderWay,  // play mode before the play is over (also before the first card)
    PlayEnded,     // play mode after the thirteenth trick or a claim
    LongRun,       // an import, export or generation run holds the window (only Cancel works)
    ModalDialog,   // another modal dialog or question is open over the window
};
inline constexpr int WindowStateCount = 6;

enum class Command {
    SaveBoard,        // "Save Board"
    DDS,              // "DDS"
    BSOL,             // "BSOL", on the deal as dealt
    Play,             // "Play"
    Bidding,          // "Bidding"
    Claim,            // "Claim by ..."
    CardUndo,         // "Undo" of a played card
    Edit,             // "Edit": leaves play
    EditButtons,      // Clear All, Random fill, Undo Clear, Undo fill, Swap/rotate, Generate
    CopyBoard,        // Edit > Copy current board
    PasteBoard,       // Edit > Paste the board
    LibraryCommands,  // import, export, copy, move and remove libraries
    ImportHands,      // File > Import from pbn, dlm or xml
    ExportHands,      // File > Export to pbn, dlm or lin
    Options,          // Options (in play it only says that it is for edit mode)
    BoardList,        // the board list and "<" ">" (and the player list of imported results)
    LibraryList,      // the library list and "Create"
    MaxBoard,         // the library size list "Max:"
    ShowHide,         // hand and suit keys, the "hide"/"show" buttons, the Suits dialog
    Presentation,     // Display > Presentation mode
    Help,             // Help file, New features
    Exit,             // File > Exit and the window's close box
};
inline constexpr int CommandCount = 22;

// Whether `state` offers `command`.
bool Available(WindowState state, Command command);

}  // namespace brinvale
