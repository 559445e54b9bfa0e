#pragma once
// Text files of our own and of other programs: how their bytes become text and back.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brinvale {

// Bytes that start with a UTF-8 byte-order mark, or that are valid UTF-8 throughout, are read
// as UTF-8; anything else as Windows-1252 (the code page of older hand-record programs).
QString DecodeForeignText(const QByteArray& bytes);

// Bytes read as Windows-1252 (the board files' code page; the five unused codes stand for
// themselves, as Windows reads them).
QString DecodeCp1252(const QByteArray& bytes);

// Windows-1252 bytes of a text; a character the code page lacks becomes "?".
QByteArray EncodeCp1252(const QString& text);

// The bytes of a text file of ours that DecodeForeignText reads back as the same text: Windows-1252
// when every character fits and those bytes do not also read as UTF-8 of other letters ("Ã©"),
// otherwise UTF-8 with a byte-order mark ("Łukasz").
QByteArray EncodeForeignText(const QString& text);

// The lines of a text ending in CR LF, LF or CR, in any mix. A final line end opens no empty
// last line.
QStringList SplitAnyLineEnds(const QString& text);

// The number at the start of a text, blanks before it skipped, 0 when there is none. `overflow`
// is set (and 0 returned) when it does not fit a 16-bit integer.
int LeadingInteger(const QString& text, bool* overflow = nullptr);

}  // namespace brinvale
