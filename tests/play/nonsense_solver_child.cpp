// A solver program that answers every line it is sent with a line that is no answer.
#include <sys/socket.h>
#include <unistd.h>

int main() {
    char c;
    while (::read(0, &c, 1) == 1)
        if (c == '\n' && ::send(0, "?\n", 2, MSG_NOSIGNAL) != 2) return 1;
    return 0;
}
