// Save Scrn into targets that misbehave: a pipe whose reader goes away or
// stops reading, the file size limit, and the terminal itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "nuldev_session.h"

namespace e2e {
namespace {

const char WRITE_ERROR[] = "!! FILE/DEVICE ERROR !!";

class CaptureTest : public NuldevTest {
protected:
    void SetUp() override {
        char name[] = "/tmp/nuldev-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        if (reader >= 0) close(reader);
        std::filesystem::remove_all(dir);
    }

    // A pipe named "fifo" in dir whose reader reads nothing: full, so that
    // a writer's first byte waits. Made after start, so that the reader is
    // the test's alone (the harness's session leader holds the test's files).
    void make_full_fifo() {
        const std::string path = (dir / "fifo").string();
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        const std::string block(4096, 'x');
        while (write(writer, block.data(), block.size()) > 0) {}
        while (write(writer, "x", 1) > 0) {}
        close(writer);
    }
    // Types Save Scrn's name from the select prompt.
    void save_to(const std::string& name) {
        ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
        pty.send("s");
        ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("SAVE TO <DR:FILENAME.EXT>: "); }))
            << pty.text();
        pty.send(name + "\r");
    }
    // Whether the program has the file at path open, from Linux's /proc (on
    // other systems, as the harness's idle wait, these tests cannot run).
    bool program_has_open(const std::filesystem::path& path) const {
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pty.pid()) + "/fd", ec))
            if (std::filesystem::read_symlink(fd.path(), ec) == path) return true;
        return false;
    }
    // Waits until the program sleeps with the fifo open: its capture waits.
    bool wait_for_capture_to_wait() {
        return pty.wait_for([&] { return program_has_open(dir / "fifo") && pty.program_asleep(); });
    }
    bool wait_for_write_error() { return pty.wait_for_text(WRITE_ERROR); }

    std::filesystem::path dir;
    int reader = -1;
};

TEST_F(CaptureTest, APipeWhoseReaderGoesAwayIsAWriteError) {
    start("xterm-256color", "C.UTF-8", 80, 25, dir.string());
    make_full_fifo();
    save_to("fifo");
    ASSERT_TRUE(wait_for_capture_to_wait()) << pty.text();
    close(reader);
    reader = -1;
    ASSERT_TRUE(wait_for_write_error()) << describe(pty.status()) << "\n" << pty.text();
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    quit();
    expect_terminal_restored();
}

TEST_F(CaptureTest, APipeThatTakesNothingIsAWriteErrorAfterAFewSeconds) {
    start("xterm-256color", "C.UTF-8", 80, 25, dir.string());
    make_full_fifo();
    save_to("fifo");
    const auto saved = Clock::now();
    ASSERT_TRUE(wait_for_write_error()) << describe(pty.status()) << "\n" << pty.text();
    RecordProperty("error_ms",
                   static_cast<int>(std::chrono::duration_cast<Duration>(Clock::now() - saved).count()));
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    EXPECT_EQ(pty.status().kind, Status::Running);
    quit();
    expect_terminal_restored();
}

TEST_F(CaptureTest, SigtermEndsACaptureThatWaits) {
    start("xterm-256color", "C.UTF-8", 80, 25, dir.string());
    make_full_fifo();
    save_to("fifo");
    std::string output;
    pty.record_output(&output);
    ASSERT_TRUE(wait_for_capture_to_wait()) << pty.text();
    pty.signal(SIGTERM);
    const auto status = pty.wait_exit();
    pty.record_output(nullptr);
    ASSERT_TRUE(status) << "still running after SIGTERM:\n" << pty.text();
    EXPECT_TRUE(status->ended_by(SIGTERM)) << describe(*status);
    EXPECT_EQ(output.find("FILE/DEVICE"), std::string::npos) << "it waited for the capture's end";
    expect_terminal_restored();
}

// The capture that fails leaves the file the user had as it was.
TEST_F(CaptureTest, TheFileSizeLimitIsAWriteError) {
    const std::string old_text(500, 'o');
    {
        std::ofstream(dir / "big") << old_text;
    }
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    start("xterm-256color", "C.UTF-8", 80, 25, dir.string());
    setrlimit(RLIMIT_FSIZE, &saved);
    save_to("big");
    ASSERT_TRUE(wait_for_write_error()) << describe(pty.status()) << "\n" << pty.text();
    std::ifstream in(dir / "big", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), old_text);
    ASSERT_TRUE(wait_for_select_prompt()) << pty.text();
    quit();
    expect_terminal_restored();
}

class CaptureToTheTerminalTest : public NuldevTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptureToTheTerminalTest, RedrawsTheScreenAfterwards) {
    start();
    enter_dev("10", 10.0);
    const Screen before = screen();
    pty.send("s");
    ASSERT_TRUE(pty.wait_for([&] { return pty.row(25).starts_with("SAVE TO <DR:FILENAME.EXT>: "); }))
        << pty.text();
    pty.send(std::string(GetParam()) + "\r");
    ASSERT_TRUE(wait_for_screen(before)) << pty.text();
    expect_main_screen_colours();
    quit();
}

INSTANTIATE_TEST_SUITE_P(Devices, CaptureToTheTerminalTest, ::testing::Values("/dev/tty", "/dev/stdout"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

}  // namespace
}  // namespace e2e
