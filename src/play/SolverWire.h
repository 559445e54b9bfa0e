#pragma once
// The line protocol between the program and its solver process (brinvale-dds), over one socket.
// Requests: "S <deal>" for one table, or "B <n>" followed by n deal lines for a batch. Every
// deal is answered by one line, in order: "T" and the 20 trick counts of its DdTable (declarer
// by declarer), or "E" and the error text.

#include "play/Solver.h"

#include <string>
#include <vector>

namespace brinvale {

std::string WireSingle(const std::string& deal);
std::string WireBatch(const std::vector<std::string>& deals);
std::string WireAnswer(const SolveResult& result, const DdTable& table);

// One answer line without its line end; false when the line is no answer.
bool ReadWireAnswer(const std::string& line, SolveResult& result, DdTable& table);

// The argument that starts the solver process for single deals only, with less memory.
inline constexpr const char* SingleDealsArgument = "--single-deals";

// The largest batch a request may announce: a request over it is no request.
constexpr int MaxWireBatch = 100000;

}  // namespace brinvale
