#pragma once
// Double-dummy analysis of the deal on the table: the deal text for the solver, the trick table
// in the order of Makeable, and the analysis step over the shared state (the window adds its
// controls around it).

#include "model/ModBrinvale.h"
#include "play/Solver.h"

#include <QString>

#include <array>
#include <string>

namespace brinvale {

// One suit of a hand text (" A 10 2") as PBN suit text ("AT2"): ranks from the ace down, the ten
// as "T". Adds one to `ncardsPBN` for every card found and never resets it. A rank counts when its
// name occurs anywhere in `c`, so order does not matter and a rank written twice counts once.
QString PBNFormat(const QString& c, int& ncardsPBN);

// The deal text "N:hand hand hand hand" of Hands, or the first seat (North, East, South, West
// order) whose count is not 13.
struct DealText {
    std::string deal;     // complete only when seat < 0
    int seat = -1;        // first incomplete seat, -1 when all four hold 13
    int count = 0;        // that seat's card count
};
DealText BuildDealText(const std::array<std::array<QString, 4>, 4>& Hands);

// "Warning - hand 5 - East has 12 cards."
QString IncompleteHandWarning(int BoardNo, const QString& seatName, int count);

// The solver library's table [strain S,H,D,C,NT][hand N,E,S,W] in the order of Makeable,
// [declarer N,S,E,W][strain C,D,H,S,NT].
using ResTable = std::array<std::array<int, 4>, 5>;
DdTable MakeableFromResTable(const ResTable& resTable);

// What one analysis did.
struct AnalysisOutcome {
    bool done = false;   // Makeable was filled, MakeableValid = 1, Dirty set
    QString message;     // for the user when a warning was asked for: the incomplete hand or the
                         // solver's error text; empty when done
};

// Analyses the deal in m.Hands. On success stores the table in m.Makeable, sets MakeableValid to 1
// and Dirty. On an incomplete deal or a solver failure the state is left exactly as it was.
AnalysisOutcome AnalyseDeal(ModBrinvale& m, Solver& solver);

}  // namespace brinvale
