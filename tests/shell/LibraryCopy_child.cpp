// Copies the folder named first on the command line to the path named second, as the library
// commands do; the tests kill it half way. Exits 0 when the copy is complete.

#include "shell/LibraryManagement.h"

#include <QString>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const brinvale::CopyResult r =
        brinvale::CopyFolder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return r.ok() ? 0 : 1;
}
