// Library names and board file names, however they arrive: a name taken as valid is one folder
// name under the root, and a board file name read back gives its number.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "model/TextCodec.h"
#include "shell/LibraryNames.h"

namespace brinvale::fuzz {

void LibraryNames(const std::uint8_t* data, std::size_t size) {
    const QString text = DecodeForeignText(Bytes(data, size));
    const QStringList names = SplitAnyLineEnds(text);
    for (const QString& name : names) {
        if (IsValidLibraryName(name)) {
            const QString t = name.trimmed();
            FUZZ_CHECK(!t.isEmpty() && t != "." && t != ".." && !t.startsWith('.'));
            FUZZ_CHECK(!t.contains('/') && !t.contains('\\') && !t.contains(QChar(0)));
            for (QChar c : t) FUZZ_CHECK(c.category() != QChar::Other_Control);
        }
        const int n = BoardNumberOfFileName(name);
        FUZZ_CHECK(n >= 0 && n <= 999);
        if (n > 0) FUZZ_CHECK(BoardNumberOfFileName(BoardFileName(n)) == n);
        if (!name.isEmpty()) IsRefusedLibraryKey(name[0], name.size() == 1);
    }
    const QStringList sorted = SortedLibraryNames(names);
    FUZZ_CHECK(sorted.size() == names.size());
}

}  // namespace brinvale::fuzz
