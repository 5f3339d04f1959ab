// Save Scrn against a file service whose failures the test chooses: a
// failure that shows only when the file is closed must still be reported.
#include <string>

#include "console_fixture.h"
#include "file_service.h"
#include "toolkit.h"

namespace {

// One file, failing where the test says.
struct FakeFile : con::OutputFile {
    std::string bytes;
    int fail_at = -1;  // index of the first write that fails; -1: none
    bool fail_close = false;
    bool closed = false;

    bool put(std::uint8_t byte) override {
        if (static_cast<int>(bytes.size()) == fail_at) return false;
        bytes += static_cast<char>(byte);
        return true;
    }
    bool close() override {
        closed = true;
        return !fail_close;
    }
    bool shows_on_screen() const override { return false; }
};

struct FakeFiles : con::FileService {
    FakeFile file;
    con::OutputFile* open(const char*) override { return &file; }
};

class CaptureFaultTest : public ConsoleTest {
protected:
    FakeFiles fake_files;
    FakeFile& fake = fake_files.file;

    void SetUp() override {
        ConsoleTest::SetUp();
        con::attach(&keys, &fake_files);
        fake = FakeFile{};
        for (int y = 1; y <= 24; ++y) {
            con::gotoxy(1, y);
            for (int x = 1; x <= 80; ++x) con::printf("%c", 'A' + (y - 1));
        }
    }
    void save() {
        con::gotoxy(1, 25);
        keys.paste("out.txt\r");
        save_scrn_to_disk();
    }
};

const char ERROR_TEXT[] = "!! FILE/DEVICE ERROR !! ";

TEST_F(CaptureFaultTest, AFailureAtCloseIsReportedOnTheCommandLine) {
    fake.fail_close = true;
    save();
    EXPECT_EQ(fake.bytes.size(), 1968u);
    EXPECT_TRUE(fake.closed);
    EXPECT_EQ(text_at(1, 25, 24), ERROR_TEXT);
    EXPECT_EQ(row(24), std::string(80, 'X'));  // the screen itself is untouched
    EXPECT_EQ(keys.bells(), 1);
    EXPECT_EQ(keys.paused_ms(), 1500u);
}

TEST_F(CaptureFaultTest, WriteFailuresStopAtOnceAndAreReportedOnce) {
    struct Case {
        int fail_at;
        int x, y;  // where the message starts
    } cases[] = {{0, 1, 1}, {81, 80, 1}, {82 * 5 + 40, 41, 6}, {82 * 24 - 1, 80, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE("writing fails after " + std::to_string(c.fail_at) + " bytes");
        restart();
        fake.fail_at = c.fail_at;
        fake.fail_close = true;  // already reported: no second message
        save();
        EXPECT_EQ(static_cast<int>(fake.bytes.size()), c.fail_at);
        EXPECT_TRUE(fake.closed);
        std::string shown;
        for (int i = 0; i < 24; ++i) {
            const int cell = (c.y - 1) * 80 + (c.x - 1) + i;
            if (cell < 25 * 80) shown += text_at(cell % 80 + 1, cell / 80 + 1, 1);
        }
        EXPECT_EQ(shown, std::string(ERROR_TEXT).substr(0, shown.size())) << c.fail_at;
        EXPECT_EQ(keys.bells(), 1) << c.fail_at;
        EXPECT_EQ(keys.paused_ms(), 1500u);
    }
}

}  // namespace
