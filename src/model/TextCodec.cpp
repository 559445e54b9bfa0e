/*
 * Turns bytes from outside into text and back, and splits or reads numbers from such text.
 * Decoding goes by the UTF-8 mark, then tries strict UTF-8, and falls back on Windows-1252, which
 * accepts any byte. Encoding relies on that same order, so a change to the decoder also changes
 * which form the encoder picks.
 */
#include "model/TextCodec.h"

#include <QStringDecoder>

namespace brinvale {

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F; the five unused codes stand for themselves.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString DecodeCp1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        s += (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return s;
}

QString DecodeForeignText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // One mark is taken off; a second one is a character of the text (U+FEFF), which the
        // decoder would otherwise drop as well.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
        // Marked text never falls back: bad bytes after the mark become replacement characters.
        return utf8.decode(bytes.mid(3));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The conversion runs when the result is stored in a QString, so this must come before
    // hasError is asked. A lone byte 0xE9 is an error here and is then read as Windows-1252.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeCp1252(bytes);
}

QByteArray EncodeCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // Stays "?" when the table has no such character, a loss that EncodeForeignText detects.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (Cp1252High[i] == u) b = char(0x80 + i);
        out += b;
    }
    return out;
}

QByteArray EncodeForeignText(const QString& text) {
    QByteArray bytes = EncodeCp1252(text);
    // The round trip catches lost characters and also bytes that happen to be valid UTF-8: U+00C3
    // U+00A9 would become C3 A9 and read back as U+00E9, so it is written with a mark.
    if (DecodeForeignText(bytes) == text) return bytes;
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QStringList SplitAnyLineEnds(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines << current;
            current.clear();
            // A CR LF pair is one line end; without this skip it would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // A final line end adds no empty line after it.
    if (!current.isEmpty()) lines << current;
    return lines;
}

int LeadingInteger(const QString& text, bool* overflow) {
    if (overflow) *overflow = false;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool big = false;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Holding the value at 32768 stops long digit runs from overflowing, yet lets -32768
        // through. Both 32768 and -32769 count as too big and return 0.
        if (value > 32768) big = true, value = 32768;
    }
    if (negative) value = -value;
    if (value > 32767 || value < -32768) big = true;
    if (overflow) *overflow = big;
    return big ? 0 : int(value);
}

}  // namespace brinvale
