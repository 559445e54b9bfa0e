// The update's version file: any bytes give a version or a reported error, never a crash; the
// checksum taken is 64 hexadecimal digits or nothing.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "shell/Errors.h"
#include "shell/UpdateCheck.h"

namespace brinvale::fuzz {

void VersionFile(const std::uint8_t* data, std::size_t size) {
    const QString text = DecodeVersionFile(Bytes(data, size));
    VersionFileFields(text);
    try {
        const OfferedVersion v = ParseVersionFile(text);
        FUZZ_CHECK(v.sha256.isEmpty() || v.sha256.size() == 64);
        for (QChar c : v.sha256) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    } catch (const BrinvaleError&) {
        // A field that is no number: the check reports it and offers nothing.
    }
    LeadingNumber(text);
}

}  // namespace brinvale::fuzz
