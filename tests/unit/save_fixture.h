// A fixture for Save Scrn on the system's files: a screen of known text, the
// command run with a name typed, and a file's bytes read back.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "console_fixture.h"
#include "toolkit.h"

class SaveScreenTest : public ConsoleTest {
protected:
    // Every row holds its own known text, in both attributes.
    static void fill_screen() {
        for (int y = 1; y <= 25; ++y) {
            con::gotoxy(1, y);
            con::textattr(y % 2 ? con::NORMAL : con::REVERSE);
            for (int x = 1; x <= 80; ++x) con::cprintf("%c", 32 + (x * 7 + y * 3) % 224);
        }
        con::textattr(con::NORMAL);
    }
    // Runs the command from the command line with the name typed, then Enter.
    void save(const std::string& name) {
        con::gotoxy(5, 25);
        keys.paste(name + "\r");
        save_scrn_to_disk();
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The name as the 24-character name field holds it.
    static std::string padded(const std::string& name) { return name + std::string(24 - name.size(), ' '); }
};
