#include "shell/WindowState.h"

#include <cstddef>

namespace brinvale {

namespace {

// Columns: Editing, BiddingView, PlayUnderWay, PlayEnded, LongRun, ModalDialog.
// While a play is under way nothing may change or reload the board, the library or the deal,
// except the board and library lists, which leave the play first (with the Edit question). The
// bidding view, a long run and a modal dialog hold the whole window.
using Row = std::array<bool, WindowStateCount>;
constexpr bool Y = true, n = false;
constexpr std::array<Row, CommandCount> Table{{
    /* SaveBoard       */ {Y, n, n, n, n, n},
    /* DDS             */ {Y, n, n, n, n, n},
    /* BSOL            */ {Y, n, Y, Y, n, n},
    /* Play            */ {Y, n, n, Y, n, n},
    /* Bidding         */ {Y, n, Y, Y, n, n},  // under way: once the 13th trick is complete
    /* Claim           */ {n, n, Y, n, n, n},
    /* CardUndo        */ {n, n, Y, n, n, n},
    /* Edit            */ {n, n, Y, Y, n, n},
    /* EditButtons     */ {Y, n, n, n, n, n},
    /* CopyBoard       */ {Y, n, Y, Y, n, n},
    /* PasteBoard      */ {Y, n, n, Y, n, n},
    /* LibraryCommands */ {Y, n, n, n, n, n},
    /* ImportHands     */ {Y, n, n, n, n, n},
    /* ExportHands     */ {Y, n, n, n, n, n},
    /* Options         */ {Y, n, Y, Y, n, n},
    /* BoardList       */ {Y, n, Y, Y, n, n},
    /* LibraryList     */ {Y, n, Y, Y, n, n},
    /* MaxBoard        */ {Y, n, n, n, n, n},
    /* ShowHide        */ {Y, n, Y, Y, n, n},
    /* Presentation    */ {Y, n, Y, Y, n, n},
    /* Help            */ {Y, n, Y, Y, n, n},
    /* Exit            */ {Y, n, Y, Y, n, n},
}};

}  // namespace

bool Available(WindowState state, Command command) {
    return Table[std::size_t(command)][std::size_t(state)];
}

}  // namespace brinvale
