// Runs a program in a pseudo-terminal and reads its screen through libvterm,
// so that a test sees what a user would see in a real terminal.
//
// Coordinates are 1-based, column first, as everywhere in NULDEV.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

// Long enough for a loaded, shared CI machine; a condition that holds comes
// back at once.
constexpr Duration DEFAULT_DEADLINE{15000};

struct Colour {
    bool is_default = true;  // the terminal's own default colour
    int index = -1;          // palette index, or -1 for a direct RGB colour
    std::uint8_t red = 0, green = 0, blue = 0;  // the colour as libvterm shows it
};

struct Cell {
    char32_t ch = U' ';  // first code point of the cell, blank when empty
    Colour fg, bg;
    bool reverse = false;
    bool bold = false;
};

struct Cursor {
    int x = 1, y = 1;
    bool visible = true;
};

// What became of the program, as its parent saw it.
struct Status {
    enum Kind { Running, Stopped, Continued, Exited, Signalled } kind = Running;
    int code = 0;              // exit code when Exited
    int signal = 0;            // the signal when Signalled or Stopped
    double cpu_seconds = 0.0;  // user + system time, known once it has ended

    bool ended() const { return kind == Exited || kind == Signalled; }
    // True for death by `sig` or for the shell convention, exit code 128 + sig.
    bool ended_by(int sig) const {
        return (kind == Signalled && signal == sig) || (kind == Exited && code == 128 + sig);
    }
};

std::string describe(const Status& status);

struct Options {
    int cols = 80;
    int rows = 25;
    std::vector<std::string> env;  // the program's whole environment
    std::string cwd;               // working directory; empty keeps the test's
    bool stdin_null = false;       // standard input from /dev/null instead of the terminal
    bool capture_stderr = false;   // standard error into a pipe (stderr_text) instead of the terminal
    std::string stdin_path;        // standard input from this file (another terminal, say) instead
    bool background = false;       // started as a background job (`nuldev &`): the shell keeps the terminal
    bool shell_takes_terminal = false;  // a stopped program loses the terminal to the shell, as under bash
    bool alternate_screen = true;  // false: the terminal ignores the alternate screen (GNU screen's default)
};

// The environment of a user's shell reduced to what a terminal program reads.
std::vector<std::string> terminal_env(const std::string& term, const std::string& locale);

// "" when the two sets of modes agree in every flag, control character and
// speed; otherwise a line naming what differs.
std::string mode_differences(const termios& expected, const termios& actual);

// One program in one pseudo-terminal. The program runs as the foreground job
// of a small session leader that acts as its shell: job control (Ctrl-Z) works,
// and a hang-up reaches the program as SIGHUP, as it would under a real shell.
class PtySession {
public:
    PtySession();
    ~PtySession();  // kills a program still running
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void start(const std::vector<std::string>& argv, const Options& options);

    // Types bytes into the terminal, reading the program's output meanwhile so
    // that neither side blocks; throws when the program takes nothing for the
    // whole deadline.
    void send(std::string_view bytes);
    // Types a key as the terminal would encode it in its current modes (cursor
    // keys follow the application mode that the program sets).
    void send_key(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
    void send_function_key(int n, VTermModifier mod = VTERM_MOD_NONE);

    // Reads output until `condition` holds or the deadline passes; gives
    // whether it held. Stops early once the program has ended and gone quiet.
    // `step` bounds each wait for output between two looks at the condition:
    // smaller for a condition that output does not announce.
    bool wait_for(const std::function<bool()>& condition, Duration deadline = DEFAULT_DEADLINE,
                  Duration step = Duration(100));
    bool wait_for_row(int y, const std::string& text, Duration deadline = DEFAULT_DEADLINE);
    bool wait_for_text(const std::string& text, Duration deadline = DEFAULT_DEADLINE);
    // Waits for the program to end, reading its output; nullopt if it is still
    // running at the deadline.
    std::optional<Status> wait_exit(Duration deadline = DEFAULT_DEADLINE);
    // Waits until the program is stopped (job control) or continued.
    bool wait_stopped(Duration deadline = DEFAULT_DEADLINE);
    bool wait_continued(Duration deadline = DEFAULT_DEADLINE);

    // The screen as the terminal shows it.
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    std::string row(int y) const;  // UTF-8, one character per column
    std::string text() const;      // every row, each ended by a line feed
    Cell cell(int x, int y) const;
    // The PC attribute (background << 4 | foreground) that the cell shows, with
    // reverse video applied; -1 when it shows a default colour of the terminal.
    int pc_attr(int x, int y) const;
    Cursor cursor() const;
    bool alt_screen() const { return alt_screen_; }
    // True when the pen is back to plain text in default colours.
    bool pen_is_default() const;
    int bells() const { return bells_; }
    // Calls look at every bell, while the screen shows what the bytes before
    // the bell drew and nothing after it (nullptr stops).
    void look_at_each_bell(std::function<void()> look) { bell_look_ = std::move(look); }
    std::size_t bytes_received() const { return bytes_received_; }
    // Bytes typed that the program has not read yet, as far as the line
    // discipline knows (bytes just written may still be on their way to it).
    std::size_t unread_input() const;
    // Bytes written to the terminal: typed keys and the terminal's replies.
    std::uint64_t bytes_sent() const { return bytes_sent_; }
    // Bytes the program has read and written, through any file (rchar and
    // wchar of /proc/PID/io). These three, and so wait_idle, only on Linux.
    std::uint64_t program_reads() const;
    std::uint64_t program_writes() const;
    // True while the program sleeps in a system call rather than running.
    bool program_asleep() const;
    // Waits until the program sleeps with its terminal input queue empty and
    // everything it wrote has arrived here: it waits for keys (or a timer) and
    // the screen shows all it drew. For a program that writes only to its
    // terminal, and at most one byte for each resize (a SIGWINCH noted in a
    // pipe of its own); bytes typed just now may still be on their way to it.
    bool wait_idle(Duration deadline = DEFAULT_DEADLINE);
    // Appends every byte the program writes from now on to sink (nullptr stops).
    void record_output(std::string* sink) { record_ = sink; }
    const std::string& stderr_text() const { return stderr_text_; }

    // Acting on the program and its terminal.
    void resize(int cols, int rows);  // TIOCSWINSZ; the kernel sends SIGWINCH
    void signal(int sig);
    // As the shell's `fg`: the terminal goes to the program, which is continued.
    void bring_to_foreground();
    void hang_up();  // closes the terminal's controlling side
    // A terminal that has stopped reading, as over a stalled link: fills the
    // program's output queue with NUL bytes, which a terminal ignores, until
    // it takes no more, so that the program's next write waits. Output is read
    // again at the next pump or wait. Gives the number of bytes queued.
    std::size_t fill_output();
    // A link stopped by flow control: the program's writes to the terminal
    // wait, however empty its output queue is, until the session ends.
    void stop_output();
    // Types bytes without reading any output meanwhile; they must fit into
    // the terminal's input queue at once.
    void type_unread(std::string_view bytes);
    pid_t pid() const { return pid_; }
    const Status& status() const { return status_; }

    // The terminal's modes now and as they were before the program started;
    // and setting them, as a shell does for the job it continues.
    termios modes() const;
    void set_modes(const termios& modes);
    // Whether the terminal's open file, which the program shares with the
    // harness as with a shell, is in non-blocking mode.
    bool nonblocking() const;
    const termios& initial_modes() const { return initial_modes_; }

    // Reads whatever output is waiting, waiting up to timeout for the first
    // of it; gives true if anything arrived.
    bool pump(Duration timeout);

private:
    void read_output();
    void read_reports();
    void read_stderr();
    void flush_answers(bool block);
    void send_now(std::string_view bytes);
    void finish();

    static void on_output(const char* s, std::size_t len, void* self);
    static int on_termprop(VTermProp prop, VTermValue* val, void* self);
    static int on_bell(void* self);

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int cols_ = 80;
    int rows_ = 25;
    int master_ = -1;
    int slave_ = -1;   // kept open so the modes can be read after the program ends
    int reports_ = -1; // wait statuses written by the session leader
    int stderr_ = -1;
    pid_t leader_ = -1;
    pid_t pid_ = -1;
    Status status_;
    termios initial_modes_{};
    bool cursor_visible_ = true;
    bool alt_screen_ = false;
    int bells_ = 0;
    std::function<void()> bell_look_;
    std::size_t bytes_received_ = 0;
    std::size_t resizes_ = 0;  // resize() calls, each at most one SIGWINCH
    std::uint64_t bytes_sent_ = 0;
    std::string* record_ = nullptr;
    std::string answers_;  // what the terminal sends back: key codes, query replies
    std::string report_buffer_;
    std::string stderr_text_;
};

}  // namespace e2e
