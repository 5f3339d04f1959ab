// A fixture for tests on the in-memory console: a fresh screen and key script
// for every test, the system's files, and readers for what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "backend.h"
#include "memory_backend.h"
#include "nuldev.h"
#include "shown_keys.h"
#ifdef _WIN32
#include "windows_files.h"
#else
#include "posix_files.h"
#endif

class ConsoleTest : public ::testing::Test {
protected:
    con::MemoryBackend keys;
#ifdef _WIN32
    con::WindowsFiles files;  // Save Scrn writes the system's files
#else
    con::PosixFiles files;
#endif

    void SetUp() override {
        con::attach(&keys, &files);
        init_working_values();
    }

public:
    // Starts again with a fresh key script and screen, for tests that loop
    // over cases.
    void restart() {
        keys = con::MemoryBackend{};
        SetUp();
    }

    // Types keys one at a time; a 0 byte and the byte after it are typed
    // together, as one extended key.
    void type_keys(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\0' && i + 1 < text.size())
                keys.extended(static_cast<unsigned char>(text[++i]));
            else
                keys.type(std::string(1, text[i]));
        }
    }

    // The 80 characters of screen row y (1-based).
    static std::string row(int y) {
        std::string text;
        for (const con::Cell& cell : con::screen().cells[y - 1]) text += static_cast<char>(cell.ch);
        return text;
    }
    // Columns x to x + width - 1 of row y.
    static std::string text_at(int x, int y, int width) { return row(y).substr(x - 1, width); }
    // A field of the main frame: its usual width, or `width` columns.
    static std::string field(const layout::Field& f, int width = 0) {
        return text_at(f.x, f.y, width > 0 ? width : f.width);
    }
    static int attr_at(int x, int y) { return con::screen().cells[y - 1][x - 1].attr; }
    static int cursor_x() { return con::screen().x; }
    static int cursor_y() { return con::screen().y; }

    // Runs the whole program until it quits (true) or the script runs out
    // while it waits for a key (false).
    bool run_program() {
        try {
            nuldev();
            return true;
        } catch (const con::OutOfKeys&) {
            return false;
        }
    }
};
