// brinvale-dds: the solver process. The program starts it when it first needs a table and talks
// to it over the socket on its standard input (see play/SolverWire.h); it owns libdds and ends
// when the program closes the socket.
//
// For the batches of a long run it keeps the set-up libdds made for itself when it was loaded:
// all cores, tables sized by the library (about 1 GB on 15 cores, for full speed). Started with
// --single-deals, for the one table of a board load, it caps the library instead: one deal
// keeps at most five threads busy (one a strain) and is as fast in 200 MB.
#include "play/DdsCalls.h"
#include "play/SolverWire.h"

#include <dds/dll.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace brinvale;

// Lines from the socket, without their line ends; false at its end.
class Lines {
public:
    explicit Lines(int fd) : fd_(fd) {}
    bool Next(std::string& line) {
        for (;;) {
            const auto nl = buffer_.find('\n', scanned_);
            if (nl != std::string::npos) {
                line.assign(buffer_, 0, nl);
                buffer_.erase(0, nl + 1);
                scanned_ = 0;
                return true;
            }
            scanned_ = buffer_.size();
            if (buffer_.size() > 1 << 20) return false;  // no request has a line this long
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof(chunk));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, size_t(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
    size_t scanned_ = 0;
};

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int socketFd = 0;
    if (argc > 1 && std::string(argv[1]) == SingleDealsArgument) SetResources(200, 5);
    Lines in(socketFd);
    std::string line;
    while (in.Next(line)) {
        std::string answer;
        if (line.rfind("S ", 0) == 0) {
            DdTable table{};
            const SolveResult r = DdsSolveOne(line.substr(2), table);
            answer = WireAnswer(r, table);
        } else if (line.rfind("B ", 0) == 0) {
            int n = 0;
            const auto [end, ec] = std::from_chars(line.data() + 2, line.data() + line.size(), n);
            if (ec != std::errc() || end != line.data() + line.size() || n < 0 || n > MaxWireBatch)
                return 2;
            std::vector<std::string> deals(static_cast<size_t>(n));
            for (std::string& d : deals)
                if (!in.Next(d)) return 0;
            const SolvedBatch batch = DdsSolveBatch(deals);
            for (size_t i = 0; i < deals.size(); ++i)
                answer += WireAnswer(batch.results[i], batch.tables[i]);
        } else {
            return 2;  // not a request: the program takes the end of the socket as the answer
        }
        if (!WriteAll(socketFd, answer)) return 0;
    }
    return 0;
}
