// Save Scrn against a file service whose failures the test chooses: a
// failure that shows only when the file is closed must still be reported.
// This program supplies the console's file service itself, in place of the
// real one.
#include <string>

#include "../console_fixture.h"
#include "toolkit.h"

namespace con {

struct File {
    std::string bytes;
    int fail_at = -1;  // index of the first write that fails; -1: none
    bool fail_close = false;
    bool open = false;
    bool closed = false;
};

File fake;

File* file_open(const char*) {
    fake.open = true;
    return &fake;
}

int file_putc(int byte, File* file) {
    if (static_cast<int>(file->bytes.size()) == file->fail_at) return -1;
    file->bytes += static_cast<char>(byte);
    return byte & 0xFF;
}

int file_close(File* file) {
    file->closed = true;
    return file->fail_close ? -1 : 0;
}

}  // namespace con

namespace {

class CaptureFaultTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        con::fake = con::File{};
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
    con::fake.fail_close = true;
    save();
    EXPECT_EQ(con::fake.bytes.size(), 1968u);
    EXPECT_TRUE(con::fake.closed);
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
        con::fake.fail_at = c.fail_at;
        con::fake.fail_close = true;  // already reported: no second message
        save();
        EXPECT_EQ(static_cast<int>(con::fake.bytes.size()), c.fail_at);
        EXPECT_TRUE(con::fake.closed);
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
