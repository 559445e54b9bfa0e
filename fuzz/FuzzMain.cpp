// One libFuzzer program: BRINVALE_FUZZ_ENTRY names the target it runs.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BRINVALE_FUZZ_ENTRY(data, size);
    return 0;
}
