// The name a capture's download gets from the name typed at Save Scrn.
#include <gtest/gtest.h>

#include "web_files.h"

namespace {

struct Case {
    const char* typed;
    const char* download;  // "" when the name cannot be used
};

const Case CASES[] = {
    {"CAPTURE.TXT", "CAPTURE.TXT"},
    {"A:SCREEN.TXT", "SCREEN.TXT"},        // a drive
    {"C:\\DATA\\NULLS.TXT", "NULLS.TXT"},  // a drive and folders
    {"/tmp/dir/75khz.txt", "75khz.txt"},
    {"a/b\\c:d", "d"},
    {"DATA/", ""},
    {"C:", ""},
    {"dir/..", ""},
    {".", ""},
    {"...", "..."},  // a name, if an odd one
    {"with space.txt", "with space.txt"},
};

TEST(DownloadName, IsTheLastPartOfTheNameTyped) {
    for (const Case& c : CASES) EXPECT_EQ(con::web::download_name(c.typed), c.download) << c.typed;
}

}  // namespace
