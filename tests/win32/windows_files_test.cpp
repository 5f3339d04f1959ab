// Save Scrn on Windows' files and devices: the capture's bytes, the names
// that cannot be opened, and NUL as the device it is.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "save_fixture.h"
#include "windows_files.h"

namespace {

class WindowsSaveTest : public SaveScreenTest {
protected:
    std::filesystem::path dir;
    std::filesystem::path old_cwd;

    // A fresh folder of the test's own, so that names fit the name field.
    void SetUp() override {
        ConsoleTest::SetUp();
        if (!dir.empty()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("nuldev-") + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }
};

// The bytes are the screen's, with CR LF as written: nothing of text mode's.
TEST_F(WindowsSaveTest, ACaptureIsRowsOneToTwentyFourWithCrLfAndReplacesTheFile) {
    { std::ofstream("screen.txt") << std::string(5000, 'x'); }
    fill_screen();
    std::string want;
    for (int y = 1; y <= 24; ++y) want += row(y) + "\r\n";
    save("screen.txt");
    EXPECT_EQ(read_file("screen.txt"), want);
    EXPECT_EQ(want.size(), 1968u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no new file left beside it
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(keys.bells(), 0);
    EXPECT_EQ(keys.overwrites(), 0);
}

TEST_F(WindowsSaveTest, NulTakesTheCaptureAsTheDeviceItIs) {
    for (const std::string name : {"NUL", "nul", "NUL.TXT", ".\\NUL"}) {
        SCOPED_TRACE(name);
        restart();
        fill_screen();
        save(name);
        EXPECT_EQ(row(25), std::string(80, ' '));
        EXPECT_EQ(keys.bells(), 0);
        EXPECT_EQ(keys.overwrites(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// CON is the console the program draws in: the back end is told its screen
// was written over, and only for CON. Where the tests run without a console
// there is none to open.
TEST_F(WindowsSaveTest, ACaptureToConTellsTheBackEnd) {
    con::WindowsFiles probe;
    con::OutputFile* console = probe.open("CON");
    if (console == nullptr) GTEST_SKIP() << "no console to open";
    console->close();
    fill_screen();
    save("CON");
    EXPECT_EQ(keys.bells(), 0);
    EXPECT_EQ(keys.overwrites(), 1);
}

TEST_F(WindowsSaveTest, NamesThatCannotBeOpenedGiveTheMessageWithTheWholeField) {
    for (const std::string name : {".", "missing\\file", "bad<name>", "a|b"}) {
        SCOPED_TRACE(name);
        restart();
        save(name);
        EXPECT_EQ(text_at(1, 25, 46), "!! CANNOT SAVE TO: " + padded(name) + " !!");
        EXPECT_EQ(keys.bells(), 1);
        EXPECT_EQ(keys.paused_ms(), 1500u);
    }
}

// Until a capture is closed whole the file keeps what it held, and a capture
// abandoned (the service ended with it open) leaves it so, with no new file.
TEST_F(WindowsSaveTest, TheFileKeepsWhatItHeldUntilTheCaptureIsWhole) {
    { std::ofstream("keep.txt") << "old"; }
    {
        con::WindowsFiles files;
        con::OutputFile* file = files.open("keep.txt");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->put('n'));
        EXPECT_EQ(read_file("keep.txt"), "old");
    }
    EXPECT_EQ(read_file("keep.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    con::WindowsFiles files;
    con::OutputFile* file = files.open("keep.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->put('n'));
    EXPECT_TRUE(file->close());
    EXPECT_EQ(read_file("keep.txt"), "n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(WindowsFilesTest, OneFileAtATime) {
    const auto path = std::filesystem::temp_directory_path() / "nuldev-one-at-a-time";
    con::WindowsFiles files;
    con::OutputFile* file = files.open(path.string().c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(files.open("NUL"), nullptr);
    EXPECT_TRUE(file->put('x'));
    EXPECT_FALSE(file->shows_on_screen());
    EXPECT_TRUE(file->close());
    con::OutputFile* again = files.open("NUL");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->close());
    EXPECT_EQ(std::filesystem::file_size(path), 1u);
    std::filesystem::remove(path);
}

}  // namespace
