/*
 * Gives the fuzz targets their shared checks and a table to find them by name. Both card checks
 * rest on one count of how often each card occurs over the four hands, and differ only in the
 * counts they accept. A broken property goes to a single handler held for the whole process;
 * unless it is replaced, it prints the condition with its place and aborts, which libFuzzer
 * records as a crash.
 */
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace brinvale::fuzz {

namespace {

void AbortOnFailure(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

FailureHandler handler = AbortOnFailure;

// The holdings of each seat and suit as one flag per rank; false when a holding names a rank
// twice. Ranks are the first characters of the rank names, as board files write them.
bool Holdings(const HandTexts& hands, const std::array<QString, 13>& rankName,
              std::array<std::array<int, 13>, 4>& owners) {
    // The callers pass the array uninitialised, so the counts must be cleared before any are
    // added.
    for (auto& suit : owners) suit.fill(0);
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            for (const QString& card : hands[size_t(seat)][size_t(suit)].split(' ', Qt::SkipEmptyParts)) {
                int rank = -1;
                for (int r = 0; r < 13; ++r)
                    if (card == rankName[size_t(r)]) rank = r;
                // A text that equals no rank name ends the count early and leaves it partial, so
                // callers test the result before they look at the counts.
                if (rank < 0) return false;
                // A repeated card is only counted here, reaching 2; the callers decide whether
                // that is allowed.
                ++owners[size_t(suit)][size_t(rank)];
            }
    return true;
}

}  // namespace

// Null brings the aborting handler back, so there is always one to call.
void SetFailureHandler(FailureHandler h) { handler = h ? h : AbortOnFailure; }

void Failed(const char* condition, const char* file, int line) { handler(condition, file, line); }

// Missing cards are accepted: four empty hands pass.
bool NoCardTwice(const HandTexts& hands, const std::array<QString, 13>& rankName) {
    std::array<std::array<int, 13>, 4> owners;
    if (!Holdings(hands, rankName, owners)) return false;
    for (const auto& suit : owners)
        for (int n : suit)
            if (n > 1) return false;
    return true;
}

// A missing card fails as well, its count being 0, so only the full 52 cards pass.
bool EveryCardOnce(const HandTexts& hands, const std::array<QString, 13>& rankName) {
    std::array<std::array<int, 13>, 4> owners;
    if (!Holdings(hands, rankName, owners)) return false;
    for (const auto& suit : owners)
        for (int n : suit)
            if (n != 1) return false;
    return true;
}

const ModBrinvale& Defaults() {
    static const ModBrinvale m;
    return m;
}

std::span<const Target> Targets() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const Target targets[] = {
        {"board_file", BoardFile},       {"text_codec", TextCodec},
        {"pbn", Pbn},                    {"dlm", Dlm},
        {"lin_text", LinText},           {"results_file", ResultsFile},
        {"usebio", Usebio},              {"version_file", VersionFile},
        {"settings_file", SettingsFile}, {"library_names", LibraryNames},
        {"auction", AuctionReplay},      {"constraints", Constraints},
    };
    return targets;
}

}  // namespace brinvale::fuzz
