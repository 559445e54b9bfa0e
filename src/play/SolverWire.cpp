/*
 * Turns solver requests and answers into lines of text and answer lines back into values;
 * WireAnswer and ReadWireAnswer mirror each other, so their format must change together.
 */
#include "play/SolverWire.h"

#include <charconv>

namespace brinvale {

std::string WireSingle(const std::string& deal) { return "S " + deal + "\n"; }

std::string WireBatch(const std::vector<std::string>& deals) {
    std::string out = "B " + std::to_string(deals.size()) + "\n";
    for (const std::string& d : deals) out += d + "\n";
    return out;
}

std::string WireAnswer(const SolveResult& result, const DdTable& table) {
    if (!result.ok) {
        // The text stays on its one line.
        std::string text = result.error.toStdString();
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return "E " + text + "\n";
    }
    std::string out = "T";
    for (const auto& row : table)
        for (int tricks : row) {
            out += ' ';
            out += std::to_string(tricks);
        }
    return out + "\n";
}

bool ReadWireAnswer(const std::string& line, SolveResult& result, DdTable& table) {
    if (line.rfind("E ", 0) == 0) {
        result = {false, QString::fromStdString(line.substr(2))};
        return true;
    }
    if (line.rfind("T", 0) != 0) return false;
    // The numbers go into a local table first, so a line refused halfway leaves the caller's
    // result and table as they were.
    DdTable t{};
    const char* p = line.data() + 1;
    const char* end = line.data() + line.size();
    for (auto& row : t)
        for (int& tricks : row) {
            // Exactly one space stands before each number; from_chars skips none itself, so a
            // second space in a row makes it fail.
            if (p == end || *p != ' ') return false;
            ++p;
            const auto [next, ec] = std::from_chars(p, end, tricks);
            if (ec != std::errc() || tricks < 0 || tricks > 13) return false;
            p = next;
        }
    // A 21st number or a leftover carriage return refuses the whole line.
    if (p != end) return false;
    table = t;
    result = {true, {}};
    return true;
}

}  // namespace brinvale
