// The pseudo-terminal harness: a program in a pty, its output read by libvterm.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "utf8.h"

namespace e2e {

namespace {

// One wait status of the program, as the session leader writes it to its pipe.
// The first record announces the program's pid with status -1.
struct Report {
    pid_t pid;
    int status;
    long cpu_us;
};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void set_flag(int fd, int flag) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | flag) < 0) fail("fcntl");
}

void set_cloexec(int fd) {
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) < 0) fail("fcntl");
}

// A pipe whose ends are closed on exec (pipe2 is not on macOS).
void open_pipe(int ends[2]) {
    if (pipe(ends) < 0) fail("pipe");
    set_cloexec(ends[0]);
    set_cloexec(ends[1]);
}

// A pseudo-terminal of the size given, both ends closed on exec: POSIX's
// posix_openpt, where openpty is in a different header and library on each system.
void open_pty(int& master, int& slave, const winsize& ws) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) fail("posix_openpt");
    set_cloexec(master);
    if (grantpt(master) < 0 || unlockpt(master) < 0) fail("grantpt");
    const char* name = ptsname(master);
    if (name == nullptr) fail("ptsname");
    slave = open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) fail("open the pty's slave");
    set_cloexec(slave);
    if (ioctl(slave, TIOCSWINSZ, &ws) < 0) fail("TIOCSWINSZ");
}

void write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

long cpu_microseconds(const rusage& ru) {
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000L + ru.ru_utime.tv_usec +
           ru.ru_stime.tv_usec;
}

// What the program's process needs, prepared before the fork so that the
// children allocate nothing.
struct Launch {
    std::vector<std::string> args, env;
    std::vector<char*> argv, envp;
    Options options;

    Launch(const std::vector<std::string>& a, const Options& o) : args(a), env(o.env), options(o) {
        for (auto& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
    }
};

// In the program's process: takes the terminal's foreground, wires up the
// standard streams and runs the program with default signal handling.
[[noreturn]] void exec_program(int slave, int err_pipe, const Launch& launch) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);  // tcsetpgrp from a background group would stop us
    if (!launch.options.background) tcsetpgrp(slave, getpid());
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};  // a SIGQUIT test must not leave core files behind
    setrlimit(RLIMIT_CORE, &no_core);

    int in = slave;
    if (launch.options.stdin_null) in = open("/dev/null", O_RDONLY);
    if (!launch.options.stdin_path.empty()) in = open(launch.options.stdin_path.c_str(), O_RDWR | O_NOCTTY);
    dup2(in, 0);
    dup2(slave, 1);
    dup2(err_pipe >= 0 ? err_pipe : slave, 2);
    if (slave > 2) close(slave);
    if (!launch.options.cwd.empty() && chdir(launch.options.cwd.c_str()) != 0) _exit(126);
    execve(launch.argv[0], launch.argv.data(), launch.envp.data());
    const char msg[] = "pty_session: exec failed\n";
    write_all(2, msg, sizeof msg - 1);
    _exit(127);
}

// In the session leader: owns the terminal as a shell does, starts the program
// as its foreground job and reports every change of its state. A hang-up is
// passed on to the job, as a shell passes it on; a stopped job loses the
// terminal to the leader where the options say so, as under a real shell,
// and SIGUSR1, the shell's `fg`, gives it back with a continue. SIGCHLD,
// SIGHUP and SIGUSR1 are held pending and taken by sigwaitinfo, so that none
// is lost when it comes while the leader is busy with another.
[[noreturn]] void run_leader(int slave, int report, int err_pipe, const Launch& launch) {
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGCHLD);
    sigaddset(&wanted, SIGHUP);
    sigaddset(&wanted, SIGUSR1);
    sigprocmask(SIG_BLOCK, &wanted, nullptr);
    signal(SIGCHLD, SIG_DFL);  // an ignored SIGCHLD would reap the program unseen
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    signal(SIGTTOU, SIG_IGN);  // taking the terminal back from the job
    const bool takes_terminal = launch.options.shell_takes_terminal;

    const pid_t child = fork();
    if (child < 0) _exit(1);
    if (child == 0) exec_program(slave, err_pipe, launch);
    setpgid(child, child);
    if (err_pipe >= 0) close(err_pipe);
    Report r{child, -1, 0};
    write_all(report, &r, sizeof r);

    for (;;) {
        // Every change of state so far, then a wait for the signal of the next.
        for (;;) {
            int status = 0;
            rusage ru{};
            const pid_t got = wait4(child, &status, WNOHANG | WUNTRACED | WCONTINUED, &ru);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) _exit(1);
            if (got == 0) break;
            if (takes_terminal && WIFSTOPPED(status)) tcsetpgrp(slave, getpgrp());
            r = Report{child, status, cpu_microseconds(ru)};
            write_all(report, &r, sizeof r);
            if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
        }
        const int sig = sigwaitinfo(&wanted, nullptr);
        if (sig == SIGHUP) {
            kill(-child, SIGHUP);
            kill(-child, SIGCONT);
        } else if (sig == SIGUSR1) {
            tcsetpgrp(slave, child);
            kill(-child, SIGCONT);
        }
    }
}

// PC colour numbers of the eight ANSI colours (red is 1 in ANSI, 4 on the PC).
constexpr int PC_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string describe(const Status& s) {
    std::ostringstream out;
    switch (s.kind) {
        case Status::Running: out << "running"; break;
        case Status::Stopped: out << "stopped by signal " << s.signal; break;
        case Status::Continued: out << "continued"; break;
        case Status::Exited: out << "exited with status " << s.code; break;
        case Status::Signalled: out << "killed by signal " << s.signal; break;
    }
    return out.str();
}

std::vector<std::string> terminal_env(const std::string& term, const std::string& locale) {
    std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=" + locale,
                                 "LANG=" + locale};
    if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
    if (!term.empty()) env.push_back("TERM=" + term);
    return env;
}

std::string mode_differences(const termios& expected, const termios& actual) {
    std::ostringstream out;
    out << std::hex;
    auto flag = [&](const char* name, tcflag_t e, tcflag_t a) {
        if (e != a) out << name << " 0x" << e << " became 0x" << a << "; ";
    };
    flag("c_iflag", expected.c_iflag, actual.c_iflag);
    flag("c_oflag", expected.c_oflag, actual.c_oflag);
    flag("c_cflag", expected.c_cflag, actual.c_cflag);
    flag("c_lflag", expected.c_lflag, actual.c_lflag);
    for (int i = 0; i < NCCS; ++i) {
        if (expected.c_cc[i] != actual.c_cc[i])
            out << "c_cc[" << std::dec << i << std::hex << "] 0x" << int(expected.c_cc[i])
                << " became 0x" << int(actual.c_cc[i]) << "; ";
    }
    if (cfgetispeed(&expected) != cfgetispeed(&actual) ||
        cfgetospeed(&expected) != cfgetospeed(&actual))
        out << "speed changed; ";
    return out.str();
}

PtySession::PtySession() = default;

PtySession::~PtySession() { finish(); }

void PtySession::start(const std::vector<std::string>& argv, const Options& options) {
    if (argv.empty()) throw std::invalid_argument("start: no program");
    cols_ = options.cols;
    rows_ = options.rows;
    const Launch launch(argv, options);

    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols_);
    ws.ws_row = static_cast<unsigned short>(rows_);
    open_pty(master_, slave_, ws);
    set_flag(master_, O_NONBLOCK);
    if (tcgetattr(slave_, &initial_modes_) < 0) fail("tcgetattr");

    int report[2];
    int err[2] = {-1, -1};
    open_pipe(report);
    if (options.capture_stderr) open_pipe(err);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, options.alternate_screen ? 1 : 0);
    callbacks_.settermprop = on_termprop;
    callbacks_.bell = on_bell;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);

    leader_ = fork();
    if (leader_ < 0) fail("fork");
    if (leader_ == 0) {
        close(master_);
        close(report[0]);
        if (err[0] >= 0) close(err[0]);
        run_leader(slave_, report[1], err[1], launch);
    }
    close(report[1]);
    reports_ = report[0];
    if (err[1] >= 0) close(err[1]);
    stderr_ = err[0];

    Report first{};
    if (read(reports_, &first, sizeof first) != static_cast<ssize_t>(sizeof first))
        fail("session leader");
    pid_ = first.pid;
    set_flag(reports_, O_NONBLOCK);
    if (stderr_ >= 0) set_flag(stderr_, O_NONBLOCK);
}

void PtySession::send(std::string_view bytes) {
    flush_answers(true);
    send_now(bytes);
    flush_answers(true);
}

void PtySession::send_key(VTermKey key, VTermModifier mod) {
    vterm_keyboard_key(vt_, key, mod);
    flush_answers(true);
}

void PtySession::send_function_key(int n, VTermModifier mod) {
    send_key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), mod);
}

void PtySession::send_now(std::string_view bytes) {
    if (master_ < 0) throw std::runtime_error("send: the terminal is closed");
    const auto end = Clock::now() + 2 * DEFAULT_DEADLINE;
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            bytes_sent_ += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) fail("write to the terminal");
        if (Clock::now() > end) throw std::runtime_error("send: the program takes no input");
        // The program is not reading: read its output meanwhile, so that it is
        // never blocked on a full output buffer while we wait for it.
        pollfd p{master_, POLLIN | POLLOUT, 0};
        if (poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) read_output();
        read_reports();
    }
}

void PtySession::flush_answers(bool block) {
    if (answers_.empty() || master_ < 0) return;
    std::string pending;
    pending.swap(answers_);
    if (block) {
        send_now(pending);
        return;
    }
    const ssize_t n = write(master_, pending.data(), pending.size());
    if (n > 0) {
        pending.erase(0, static_cast<std::size_t>(n));
        bytes_sent_ += static_cast<std::uint64_t>(n);
    }
    answers_.insert(0, pending);
}

bool PtySession::pump(Duration timeout) {
    pollfd fds[3];
    int count = 0;
    int master_slot = -1, report_slot = -1, stderr_slot = -1;
    if (master_ >= 0) {
        master_slot = count;
        fds[count++] = {master_, short(POLLIN | (answers_.empty() ? 0 : POLLOUT)), 0};
    }
    if (reports_ >= 0) {
        report_slot = count;
        fds[count++] = {reports_, POLLIN, 0};
    }
    if (stderr_ >= 0) {
        stderr_slot = count;
        fds[count++] = {stderr_, POLLIN, 0};
    }
    if (count == 0) return false;
    const int ready = poll(fds, static_cast<nfds_t>(count), static_cast<int>(timeout.count()));
    if (ready <= 0) return false;
    const std::size_t before = bytes_received_;
    const std::size_t stderr_before = stderr_text_.size();
    const Status::Kind kind_before = status_.kind;
    if (master_slot >= 0 && fds[master_slot].revents) {
        if (fds[master_slot].revents & POLLIN) read_output();
        if (fds[master_slot].revents & POLLOUT) flush_answers(false);
    }
    if (report_slot >= 0 && fds[report_slot].revents) read_reports();
    if (stderr_slot >= 0 && fds[stderr_slot].revents) read_stderr();
    return bytes_received_ != before || stderr_text_.size() != stderr_before ||
           status_.kind != kind_before;
}

void PtySession::read_output() {
    char buf[65536];
    for (;;) {
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
            bytes_received_ += static_cast<std::size_t>(n);
            if (record_) record_->append(buf, static_cast<std::size_t>(n));
            vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN: all read for now
    }
    flush_answers(false);
}

void PtySession::read_reports() {
    if (reports_ < 0) return;
    char buf[sizeof(Report) * 16];
    for (;;) {
        const ssize_t n = read(reports_, buf, sizeof buf);
        if (n > 0) {
            report_buffer_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EINTR)) continue;
        if (n == 0) {  // the leader is gone, and with it every later report
            close(reports_);
            reports_ = -1;
        }
        break;
    }
    while (report_buffer_.size() >= sizeof(Report)) {
        Report r;
        std::memcpy(&r, report_buffer_.data(), sizeof r);
        report_buffer_.erase(0, sizeof r);
        if (WIFSTOPPED(r.status)) {
            status_.kind = Status::Stopped;
            status_.signal = WSTOPSIG(r.status);
        } else if (WIFCONTINUED(r.status)) {
            status_.kind = Status::Continued;
        } else if (WIFEXITED(r.status)) {
            status_.kind = Status::Exited;
            status_.code = WEXITSTATUS(r.status);
        } else if (WIFSIGNALED(r.status)) {
            status_.kind = Status::Signalled;
            status_.signal = WTERMSIG(r.status);
        }
        status_.cpu_seconds = static_cast<double>(r.cpu_us) / 1e6;
    }
}

void PtySession::read_stderr() {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(stderr_, buf, sizeof buf);
        if (n > 0) {
            stderr_text_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {
            close(stderr_);
            stderr_ = -1;
        }
        return;
    }
}

bool PtySession::wait_for(const std::function<bool()>& condition, Duration deadline,
                          Duration step) {
    const auto end = Clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        const auto now = Clock::now();
        if (now >= end) return false;
        const auto left = std::chrono::duration_cast<Duration>(end - now);
        const bool got = pump(std::min(left, step));
        if (!got && status_.ended()) return condition();  // ended and quiet
    }
}

bool PtySession::wait_for_row(int y, const std::string& text, Duration deadline) {
    return wait_for([&] { return row(y) == text; }, deadline);
}

bool PtySession::wait_for_text(const std::string& text, Duration deadline) {
    return wait_for([&] { return this->text().find(text) != std::string::npos; }, deadline);
}

std::optional<Status> PtySession::wait_exit(Duration deadline) {
    if (!wait_for([&] { return status_.ended(); }, deadline)) return std::nullopt;
    // Output written just before the end may still be on its way through the
    // pseudo-terminal: read until it has gone quiet.
    while (pump(Duration(100))) {
    }
    return status_;
}

bool PtySession::wait_stopped(Duration deadline) {
    return wait_for([&] { return status_.kind == Status::Stopped; }, deadline);
}

bool PtySession::wait_continued(Duration deadline) {
    return wait_for([&] { return status_.kind == Status::Continued; }, deadline);
}

std::string PtySession::row(int y) const {
    std::string out;
    for (int x = 1; x <= cols_; ++x) append_utf8(out, cell(x, y).ch);
    return out;
}

std::string PtySession::text() const {
    std::string out;
    for (int y = 1; y <= rows_; ++y) out += row(y) + "\n";
    return out;
}

Cell PtySession::cell(int x, int y) const {
    VTermScreenCell c{};
    VTermPos pos{y - 1, x - 1};
    Cell out;
    if (!vt_ || !vterm_screen_get_cell(screen_, pos, &c)) return out;
    out.ch = c.chars[0] ? static_cast<char32_t>(c.chars[0]) : U' ';
    out.reverse = c.attrs.reverse;
    out.bold = c.attrs.bold;
    auto colour = [&](VTermColor col, bool is_default) {
        Colour result;
        result.is_default = is_default;
        if (VTERM_COLOR_IS_INDEXED(&col)) result.index = col.indexed.idx;
        vterm_screen_convert_color_to_rgb(screen_, &col);
        result.red = col.rgb.red;
        result.green = col.rgb.green;
        result.blue = col.rgb.blue;
        return result;
    };
    out.fg = colour(c.fg, VTERM_COLOR_IS_DEFAULT_FG(&c.fg));
    out.bg = colour(c.bg, VTERM_COLOR_IS_DEFAULT_BG(&c.bg));
    return out;
}

int PtySession::pc_attr(int x, int y) const {
    const Cell c = cell(x, y);
    if (c.fg.is_default || c.bg.is_default) return -1;
    VTermState* state = vterm_obtain_state(vt_);
    // The PC colour a terminal colour stands for: the palette's first sixteen
    // directly, anything else by the nearest of them.
    auto pc = [&](const Colour& col) {
        int index = col.index;
        if (index < 0 || index > 15) {
            long best = -1;
            for (int i = 0; i < 16; ++i) {
                VTermColor p;
                vterm_state_get_palette_color(state, i, &p);
                vterm_state_convert_color_to_rgb(state, &p);
                const long dr = long(p.rgb.red) - col.red, dg = long(p.rgb.green) - col.green,
                           db = long(p.rgb.blue) - col.blue;
                const long d = dr * dr + dg * dg + db * db;
                if (best < 0 || d < best) {
                    best = d;
                    index = i;
                }
            }
        }
        return PC_OF_ANSI[index & 7] | (index & 8);
    };
    int fg = pc(c.fg);
    int bg = pc(c.bg);
    if (c.bold && fg < 8) fg |= 8;  // bold shows the bright colour on 8-colour terminals
    if (c.reverse) std::swap(fg, bg);
    return bg << 4 | fg;
}

Cursor PtySession::cursor() const {
    VTermPos pos{0, 0};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return Cursor{pos.col + 1, pos.row + 1, cursor_visible_};
}

bool PtySession::pen_is_default() const {
    VTermState* state = vterm_obtain_state(vt_);
    VTermValue v;
    for (VTermAttr a : {VTERM_ATTR_BOLD, VTERM_ATTR_REVERSE, VTERM_ATTR_BLINK}) {
        vterm_state_get_penattr(state, a, &v);
        if (v.boolean) return false;
    }
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
    if (!VTERM_COLOR_IS_DEFAULT_FG(&v.color)) return false;
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
    return VTERM_COLOR_IS_DEFAULT_BG(&v.color);
}

void PtySession::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (ioctl(master_, TIOCSWINSZ, &ws) < 0) fail("TIOCSWINSZ");
    ++resizes_;
}

void PtySession::signal(int sig) {
    if (pid_ > 0 && !status_.ended()) kill(pid_, sig);
}

void PtySession::hang_up() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}

std::size_t PtySession::fill_output() {
    const char* name = master_ < 0 ? nullptr : ptsname(master_);  // POSIX's, where ptsname_r is not
    if (name == nullptr) fail("ptsname");
    // An open of its own, so that the program's descriptors stay blocking.
    const int fd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail("open the terminal's program side");
    const std::string zeros(4096, '\0');
    std::size_t queued = 0;
    // The kernel moves queued bytes on to the reading side's own buffer a
    // moment later, making room again: full is when no room comes back.
    for (;;) {
        const ssize_t n = write(fd, zeros.data(), zeros.size());
        if (n > 0) {
            queued += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) fail("fill the terminal's output");
        pollfd room{fd, POLLOUT, 0};
        if (poll(&room, 1, 200) <= 0) break;
    }
    close(fd);
    return queued;
}

void PtySession::stop_output() {
    if (slave_ < 0 || tcflow(slave_, TCOOFF) != 0) fail("stop the terminal's output");
}

void PtySession::bring_to_foreground() {
    if (leader_ > 0) kill(leader_, SIGUSR1);
}

void PtySession::set_modes(const termios& modes) {
    if (tcsetattr(slave_, TCSANOW, &modes) != 0) fail("tcsetattr");
}

void PtySession::type_unread(std::string_view bytes) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n != static_cast<ssize_t>(bytes.size())) fail("type into the terminal");
    bytes_sent_ += bytes.size();
}

std::size_t PtySession::unread_input() const {
    int n = 0;
    if (slave_ < 0 || ioctl(slave_, FIONREAD, &n) < 0) return 0;
    return static_cast<std::size_t>(n);
}

namespace {

// Linux's /proc, which the other systems do not have: there the idle wait
// fails at once rather than waiting out its deadline.
void need_proc() {
#ifndef __linux__
    throw std::runtime_error("pty_session: the program's reads, writes and sleep are read from Linux's /proc");
#endif
}

std::uint64_t proc_io(pid_t pid, const std::string& name) {
    need_proc();
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == name) return value;
    return 0;
}

}  // namespace

std::uint64_t PtySession::program_reads() const { return proc_io(pid_, "rchar:"); }

std::uint64_t PtySession::program_writes() const { return proc_io(pid_, "wchar:"); }

bool PtySession::program_asleep() const {
    need_proc();
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), {}};
    const std::size_t end_of_name = line.rfind(')');  // the name may hold blanks and parentheses
    return end_of_name != std::string::npos && line.compare(end_of_name, 3, ") S") == 0;
}

bool PtySession::wait_idle(Duration deadline) {
    return wait_for(
        [&] {
            return program_asleep() && unread_input() == 0 && bytes_received_ + resizes_ >= program_writes();
        },
        deadline, Duration(1));
}

termios PtySession::modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

bool PtySession::nonblocking() const {
    const int flags = fcntl(slave_, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

void PtySession::finish() {
    if (pid_ > 0 && !status_.ended()) {
        kill(pid_, SIGKILL);
        const auto end = Clock::now() + DEFAULT_DEADLINE;
        while (!status_.ended() && reports_ >= 0 && Clock::now() < end) {
            pollfd p{reports_, POLLIN, 0};
            poll(&p, 1, 100);
            read_reports();
        }
    }
    if (leader_ > 0) {
        if (!status_.ended()) kill(leader_, SIGKILL);
        waitpid(leader_, nullptr, 0);
        leader_ = -1;
    }
    for (int* fd : {&master_, &slave_, &reports_, &stderr_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (vt_) vterm_free(vt_);
    vt_ = nullptr;
}

void PtySession::on_output(const char* s, std::size_t len, void* self) {
    static_cast<PtySession*>(self)->answers_.append(s, len);
}

int PtySession::on_termprop(VTermProp prop, VTermValue* val, void* self) {
    auto* session = static_cast<PtySession*>(self);
    if (prop == VTERM_PROP_CURSORVISIBLE) session->cursor_visible_ = val->boolean;
    if (prop == VTERM_PROP_ALTSCREEN) session->alt_screen_ = val->boolean;
    return 1;
}

int PtySession::on_bell(void* self) {
    auto* session = static_cast<PtySession*>(self);
    ++session->bells_;
    if (session->bell_look_) session->bell_look_();
    return 1;
}

}  // namespace e2e
