// Save Scrn with the real file service: the capture's bytes, the cancels,
// and the failures the system reports.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "save_fixture.h"

namespace {

class SaveTest : public SaveScreenTest {
protected:
    // Each test works in a fresh directory of its own, so that names fit
    // the 24-character field. A restart keeps it: only the console starts
    // again.
    std::filesystem::path dir;
    std::filesystem::path old_cwd;

    void SetUp() override {
        ConsoleTest::SetUp();
        if (!dir.empty()) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "nuldev-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        if (dir.empty()) return;
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    static bool exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
};

TEST_F(SaveTest, ACompleteCaptureIsRowsOneToTwentyFourWithCrLf) {
    fill_screen();
    std::string want;
    for (int y = 1; y <= 24; ++y) want += row(y) + "\r\n";
    const std::string path = "screen.txt";
    save(path);
    EXPECT_EQ(read_file(path), want);
    EXPECT_EQ(want.size(), 1968u);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "a new file has the mode any new file gets";
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(cursor_x(), 80);
    EXPECT_EQ(cursor_y(), 24);
    EXPECT_EQ(keys.bells(), 0);
    EXPECT_EQ(keys.paused_ms(), 0u);
}

TEST_F(SaveTest, SavingTwiceKeepsOnlyTheSecondCapture) {
    const std::string path = "twice";
    {
        std::ofstream(path) << std::string(5000, 'x');
    }
    fill_screen();
    save(path);
    con::gotoxy(1, 1);
    con::printf("changed");
    save(path);
    const std::string got = read_file(path);
    ASSERT_EQ(got.size(), 1968u);
    EXPECT_EQ(got.substr(0, 7), "changed");
}

TEST_F(SaveTest, TheCancelsTouchNoFile) {
    const std::string path = "kept";
    {
        std::ofstream(path) << "old";
    }
    for (const std::string& keys_in : {std::string("\r"), std::string("abc\x1b"), " " + path + "\r"}) {
        SCOPED_TRACE(shown_keys(keys_in));
        con::gotoxy(1, 25);
        keys.paste(keys_in);
        save_scrn_to_disk();
        EXPECT_EQ(read_file(path), "old");
        EXPECT_EQ(text_at(1, 25, 27), "SAVE TO <DR:FILENAME.EXT>: ");
        EXPECT_EQ(attr_at(1, 25), con::NORMAL);
    }
    EXPECT_EQ(keys.bells(), 0);
    EXPECT_EQ(text_at(28, 25, 6), " kept ");
}

TEST_F(SaveTest, NamesThatCannotBeOpenedGiveTheMessageWithTheWholeField) {
    std::vector<std::string> names = {".", "/tmp", "missing/file", "nope/%s%n%d%", "abcdefghijklmnopqrstuvw/"};
    if (geteuid() != 0) {  // root may write anything
        std::ofstream("locked") << "x";
        ::chmod("locked", 0444);
        names.push_back("locked");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + shown_keys(name) + "\"");
        restart();
        save(name);
        EXPECT_EQ(text_at(1, 25, 46), "!! CANNOT SAVE TO: " + padded(name) + " !!") << name;
        EXPECT_EQ(keys.bells(), 1);
        EXPECT_EQ(keys.paused_ms(), 1500u);
        EXPECT_EQ(cursor_x(), 47);
    }
}

#ifdef __linux__  // Linux's /dev/full, always full: macOS and the BSDs have no such device
TEST_F(SaveTest, AFullDeviceFailsAtTheFirstByte) {
    fill_screen();
    save("/dev/full");
    EXPECT_EQ(text_at(1, 1, 24), "!! FILE/DEVICE ERROR !! ");
    EXPECT_EQ(cursor_x(), 25);
    EXPECT_EQ(cursor_y(), 1);
    EXPECT_EQ(keys.bells(), 1);
    EXPECT_EQ(keys.paused_ms(), 1500u);
    EXPECT_EQ(row(25), std::string(80, ' '));
}
#endif

// A file size limit makes the system refuse the byte after the limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(SaveTest, AFailedLineEndPutsTheMessageFromColumn80) {
    fill_screen();
    const std::string row2 = row(2);
    const std::string path = "short";
    {
        FileSizeLimit limit(82 + 80);  // row 1 whole, row 2's characters, then its CR fails
        save(path);
    }
    EXPECT_FALSE(exists(path)) << "a failed capture made a file";
    EXPECT_EQ(text_at(80, 2, 1), "!");
    EXPECT_EQ(text_at(1, 3, 23), "! FILE/DEVICE ERROR !! ");
    EXPECT_EQ(text_at(1, 2, 79), row2.substr(0, 79));
    EXPECT_EQ(cursor_x(), 24);
    EXPECT_EQ(cursor_y(), 3);
    EXPECT_EQ(keys.bells(), 1);
}

// What the folder holds, by name.
std::vector<std::string> folder_entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A capture over a file the user had replaces it only when it succeeds,
// keeping its mode; through a symbolic link the link's target is replaced
// and the link stays. A failed one leaves the file as it was, and nothing
// else in the folder.
TEST_F(SaveTest, ACaptureReplacesAnOldFileOnlyWhenWholeAndClosed) {
    const std::string old_text = "what the user had\n";
    struct Case {
        bool through_link;
        bool fails;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.through_link ? "through a link, " : "") + (c.fails ? "failing" : "succeeding"));
        restart();
        for (const std::string& name : folder_entries()) std::filesystem::remove(name);
        std::ofstream("old") << old_text;
        ASSERT_EQ(::chmod("old", 0640), 0);
        if (c.through_link) {
            ASSERT_EQ(::symlink("old", "link"), 0);
        }
        fill_screen();
        std::string capture;
        for (int y = 1; y <= 24; ++y) capture += row(y) + "\r\n";
        {
            std::optional<FileSizeLimit> limit;
            if (c.fails) limit.emplace(1000);
            save(c.through_link ? "link" : "old");
        }
        EXPECT_EQ(read_file("old"), c.fails ? old_text : capture);
        struct stat st;
        ASSERT_EQ(::stat("old", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        const std::vector<std::string> names = c.through_link ? std::vector<std::string>{"link", "old"}
                                                              : std::vector<std::string>{"old"};
        EXPECT_EQ(folder_entries(), names);
        EXPECT_EQ(std::filesystem::is_symlink("link"), c.through_link);
        EXPECT_EQ(keys.bells(), c.fails ? 1 : 0);
        EXPECT_EQ(text_at(17, 13, 24) == "!! FILE/DEVICE ERROR !! ", c.fails);
    }
}

// Where the folder takes no new file, a file the user may write is written
// in place, as the only way to save to it.
TEST_F(SaveTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root may make files in any folder";
    std::filesystem::create_directory("ro");
    std::ofstream("ro/f") << "old";
    ::chmod("ro", 0555);
    fill_screen();
    save("ro/f");
    ::chmod("ro", 0755);
    EXPECT_EQ(read_file("ro/f").size(), 1968u);
    EXPECT_EQ(keys.bells(), 0);
}

// A pipe that takes no byte for the file service's bound is a write error,
// as a device that refuses one.
TEST_F(SaveTest, APipeThatTakesNothingFailsAtTheFirstByte) {
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open("fifo", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    while (::write(writer, "x", 1) == 1) {}
    fill_screen();
    save("fifo");
    ::close(writer);
    ::close(reader);
    EXPECT_EQ(text_at(1, 1, 24), "!! FILE/DEVICE ERROR !! ");
    EXPECT_EQ(keys.bells(), 1);
}

// A capture to a terminal device writes over the screen the user sees: the
// back end is told, and only then.
TEST_F(SaveTest, ACaptureToATerminalDeviceTellsTheBackEnd) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // The slave's name is too long for the field: a link in the test's directory.
    ASSERT_EQ(::symlink(::ptsname(master), "tty"), 0);
    fill_screen();
    save("tty");
    EXPECT_EQ(keys.overwrites(), 1);
    EXPECT_EQ(keys.bells(), 0);
    ::close(master);
    save("file");
    EXPECT_EQ(keys.overwrites(), 1);
}

}  // namespace
