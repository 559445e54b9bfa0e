#pragma once
// The fuzz targets: each hands bytes from outside to one of the program's readers, through the
// entry point the program itself uses, and checks what must hold whatever the bytes are. The
// libFuzzer programs (CMake option BRINVALE_FUZZ) and the corpus replay test of the normal build
// run the same functions.

#include <cstddef>
#include <cstdint>
#include <span>

namespace brinvale::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the folder of its corpus and reproducers
    Entry run;
};

// Every target, in a fixed order.
std::span<const Target> Targets();

// What happens when a property does not hold: by default a message on stderr and abort(), which
// libFuzzer records as a finding; the replay test turns it into a test failure instead.
using FailureHandler = void (*)(const char* condition, const char* file, int line);
void SetFailureHandler(FailureHandler handler);
void Failed(const char* condition, const char* file, int line);

// The targets' entry points.
void BoardFile(const std::uint8_t* data, std::size_t size);
void TextCodec(const std::uint8_t* data, std::size_t size);
void Pbn(const std::uint8_t* data, std::size_t size);
void Dlm(const std::uint8_t* data, std::size_t size);
void LinText(const std::uint8_t* data, std::size_t size);
void ResultsFile(const std::uint8_t* data, std::size_t size);
void Usebio(const std::uint8_t* data, std::size_t size);
void VersionFile(const std::uint8_t* data, std::size_t size);
void SettingsFile(const std::uint8_t* data, std::size_t size);
void LibraryNames(const std::uint8_t* data, std::size_t size);
void AuctionReplay(const std::uint8_t* data, std::size_t size);
void Constraints(const std::uint8_t* data, std::size_t size);

}  // namespace brinvale::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void() : ::brinvale::fuzz::Failed(#condition, __FILE__, __LINE__))
