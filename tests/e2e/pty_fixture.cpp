// A tiny full-screen program for testing the harness itself: it draws a line
// in colours, asks the terminal where the cursor is, and then reports every
// key and window size it gets until "q" (restores the terminal, exits 0) or
// "x" (exits 3 without restoring anything). "z" makes it busy for a moment,
// showing "busy" meanwhile, as a program is between two waits for a key.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

volatile sig_atomic_t resized = 0;

void note_resize(int) { resized = 1; }

void put(const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(1, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Replaces row y with text.
void show(int y, const std::string& text) { put("\x1b[" + std::to_string(y) + ";1H\x1b[2K" + text); }

// Reads the terminal's answer to a cursor position request, up to its "R".
std::string read_report() {
    std::string reply;
    char c;
    while (read(0, &c, 1) == 1) {
        if (c == 'R') break;
        if (c != '\x1b' && c != '[') reply += c;
    }
    return reply;
}

void show_size() {
    winsize ws{};
    ioctl(0, TIOCGWINSZ, &ws);
    show(3, "size " + std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row));
}

// Shows "busy" on row 5 and takes 300 ms before going on, whatever signals come.
void be_busy() {
    show(5, "busy");
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += 300'000'000;
    if (until.tv_nsec >= 1'000'000'000) {
        until.tv_sec += 1;
        until.tv_nsec -= 1'000'000'000;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    show(5, "");
}

}  // namespace

int main() {
    if (!isatty(0)) {
        std::fputs("pty_fixture: standard input is not a terminal\n", stderr);
        return 1;
    }
    termios saved;
    tcgetattr(0, &saved);
    termios raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO);  // keys one at a time, no echo; ISIG stays on
    raw.c_iflag &= ~ICRNL;
    tcsetattr(0, TCSANOW, &raw);
    struct sigaction sa{};
    sa.sa_handler = note_resize;
    sigaction(SIGWINCH, &sa, nullptr);
    // SIGWINCH is let in only during the wait for a key: one that comes while
    // the loop draws stays pending and ends the next wait at once, instead of
    // landing between the look at `resized` and the wait, where it would be
    // missed until the next key.
    sigset_t winch, in_wait;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &in_wait);
    sigdelset(&in_wait, SIGWINCH);

    put("\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J");
    show(1, "\x1b[37;40mgrey on black\x1b[0m \x1b[7mreverse\x1b[0m \xe2\x96\x92\xe2\x86\x91\xe2\x86\x93");
    put("\x1b[6n");
    show(2, "cursor report " + read_report());
    show_size();

    std::string keys;
    for (;;) {
        pollfd p{0, POLLIN, 0};
        const int ready = ppoll(&p, 1, nullptr, &in_wait);
        if (resized) {
            resized = 0;
            show_size();
        }
        if (ready <= 0) continue;
        char buf[64];
        const ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) return 2;
        for (ssize_t i = 0; i < n; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(buf[i]));
            keys += hex;
            if (buf[i] == 'b') put("\a");
            if (buf[i] == 'z') be_busy();
            if (buf[i] == 'x') return 3;
            if (buf[i] == 'q') {
                put("\x1b[0m\x1b[?25h\x1b[?1049l");
                tcsetattr(0, TCSANOW, &saved);
                return 0;
            }
        }
        show(4, "keys" + keys);
    }
}
