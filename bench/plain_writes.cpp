// The anchor of the import benchmark: the plain durable way to write many files, with no program
// around it. Each file of the source folder is written to a temporary name in the target folder,
// synced and renamed into place, one after another; the target folder is synced once at the end.
//   plain_writes SOURCE TARGET
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string source = argv[1], target = argv[2];
    std::vector<std::string> names;
    DIR* dir = opendir(source.c_str());
    if (!dir) return 1;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    std::vector<char> bytes;
    for (const std::string& name : names) {
        const int in = open((source + "/" + name).c_str(), O_RDONLY);
        if (in < 0) return 1;
        struct stat st {};
        fstat(in, &st);
        bytes.resize(size_t(st.st_size));
        const bool read = ::read(in, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        close(in);
        if (!read) return 1;
        const std::string temp = target + "/." + name + ".tmp", path = target + "/" + name;
        const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (out < 0) return 1;
        const bool ok = write(out, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                        fsync(out) == 0;
        close(out);
        if (!ok || rename(temp.c_str(), path.c_str()) != 0) return 1;
    }
    const int folder = open(target.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || fsync(folder) != 0) return 1;
    close(folder);
    return 0;
}
