// The floor the probes compare the simulator with: the least a sender of the same bytes at the
// same slots can do, plain system calls only. Listens on 127.0.0.1:PORT, takes one client, then
// at each slot of PERIOD_MS on the real-time clock (an absolute sleep) writes the file's lines,
// one write per line. Ends when the client goes, or on SIGTERM.
// Usage: plancher_nmea PORT FILE [PERIOD_MS=100]
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        fprintf(stderr, "usage: plancher_nmea PORT FILE [PERIOD_MS]\n");
        return 2;
    }
    const long periode_ns = (argc > 3 ? atol(argv[3]) : 100) * 1000000L;
    static char octets[65536];
    FILE* f = fopen(argv[2], "rb");
    if (!f)
        return 1;
    const size_t taille = fread(octets, 1, sizeof octets, f);
    fclose(f);
    signal(SIGPIPE, SIG_IGN);

    const int ecoute = socket(AF_INET, SOCK_STREAM, 0);
    const int un = 1;
    setsockopt(ecoute, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(std::atoi(argv[1])));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(ecoute, 1) != 0)
        return 1;
    const int client = accept(ecoute, nullptr, nullptr);
    if (client < 0)
        return 1;
    for (;;) {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
        const long long creneau = (ns / periode_ns + 1) * periode_ns;
        t.tv_sec = static_cast<time_t>(creneau / 1000000000LL);
        t.tv_nsec = static_cast<long>(creneau % 1000000000LL);
        while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &t, nullptr) != 0) {
        }
        for (size_t i = 0; i < taille;) {
            const char* fin = static_cast<const char*>(std::memchr(octets + i, '\n', taille - i));
            const size_t n = fin ? static_cast<size_t>(fin - (octets + i)) + 1 : taille - i;
            if (write(client, octets + i, n) != static_cast<ssize_t>(n))
                return 0;
            i += n;
        }
    }
}
