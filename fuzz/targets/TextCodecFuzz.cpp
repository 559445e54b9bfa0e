// The text codecs: Windows-1252 loses no byte, the foreign-file reader takes whatever the writer
// of our own files chose, and the line splitter gives back the lines it was given.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "model/TextCodec.h"

namespace brinvale::fuzz {

void TextCodec(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = Bytes(data, size);
    const QString cp1252 = DecodeCp1252(bytes);
    FUZZ_CHECK(EncodeCp1252(cp1252) == bytes);

    const QString text = DecodeForeignText(bytes);
    FUZZ_CHECK(DecodeForeignText(EncodeForeignText(text)) == text);
    FUZZ_CHECK(DecodeForeignText(EncodeForeignText(cp1252)) == cp1252);

    const QStringList lines = SplitAnyLineEnds(text);
    for (const QString& line : lines) FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
    if (!lines.isEmpty()) FUZZ_CHECK(SplitAnyLineEnds(lines.join("\r\n") + "\r\n") == lines);

    bool overflow = false;
    const int n = LeadingInteger(text, &overflow);
    FUZZ_CHECK(n >= -32768 && n <= 32767);
    FUZZ_CHECK(!overflow || n == 0);
}

}  // namespace brinvale::fuzz
