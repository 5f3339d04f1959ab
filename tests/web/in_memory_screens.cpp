// The screens the page must show: each key script of the page's tests typed
// into the calculator on the in-memory console, key by key, and the model it
// leaves (its 4,000 bytes and cursor), the bells and the captures saved.
// Usage: in_memory_screens SCRIPTS.json > SCREENS.json
#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "backend.h"
#include "console.h"
#include "cp437.h"
#include "memory_backend.h"
#include "memory_files.h"
#include "nuldev.h"
#include "utf8.h"

namespace {

using nlohmann::json;

// A PC key: its byte, or 0 and its code.
struct PcKey {
    int code;
    bool extended;
};

// The PC key of each key the scripts name as the browser names it.
const std::map<std::string, PcKey> NAMED = {
    {"Enter", {con::key::ENTER, false}},    {"Escape", {con::key::ESC, false}},
    {"Backspace", {con::key::BACKSPACE, false}}, {"Tab", {con::key::TAB, false}},
    {"Shift+Tab", {con::key::SHIFT_TAB, true}},  {"ArrowUp", {con::key::UP, true}},
    {"ArrowDown", {con::key::DOWN, true}},  {"ArrowLeft", {con::key::LEFT, true}},
    {"ArrowRight", {con::key::RIGHT, true}}, {"Home", {con::key::HOME, true}},
    {"End", {con::key::END, true}},         {"PageUp", {con::key::PGUP, true}},
    {"PageDown", {con::key::PGDN, true}},   {"Insert", {con::key::INS, true}},
    {"Delete", {con::key::DEL, true}},      {"F1", {con::key::F1, true}},
    {"F10", {con::key::F10, true}},         {"F12", {con::key::F12, true}},
    {"Alt+y", {con::key::ALT_Y, true}},     {"Alt+d", {con::key::ALT_D, true}},
    {"Alt+1", {con::key::ALT_1, true}},
};

// The Unicode character that UTF-8 text holds, or -1 when it is not one.
char32_t only_character(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n == 1 && p[0] < 0x80) return p[0];
    if (n == 2 && (p[0] & 0xE0) == 0xC0) return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    if (n == 3 && (p[0] & 0xF0) == 0xE0) return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    return static_cast<char32_t>(-1);
}

// The screen's rows as text, each cell through the console's code page 437
// table, each row without its trailing blanks, one line each.
std::string screen_text(const con::Screen& model) {
    std::string text;
    for (int row = 0; row < con::ROWS; ++row) {
        int end = con::COLS;
        while (end > 0 && con::cp437_glyph(model.cells[row][end - 1].ch) == U' ') --end;
        for (int column = 0; column < end; ++column) append_utf8(text, con::cp437_glyph(model.cells[row][column].ch));
        if (row < con::ROWS - 1) text += '\n';
    }
    return text;
}

// Types one key: a named key, or a character as the console takes it (its
// code page 437 code, else the key of a character it has no code for).
void type_key(con::MemoryBackend& backend, const std::string& name) {
    if (const auto named = NAMED.find(name); named != NAMED.end()) {
        if (named->second.extended) backend.extended(named->second.code);
        else backend.type(std::string(1, static_cast<char>(named->second.code)));
        return;
    }
    const char32_t c = only_character(name);
    if (c == static_cast<char32_t>(-1)) throw std::runtime_error("no such key in the scripts: " + name);
    const int code = c < 0x80 ? static_cast<int>(c) : con::cp437_code(c);
    backend.type(std::string(1, static_cast<char>(code != 0 ? code : con::key::OTHER_CHARACTER)));
}

// Runs one script: the calculator from its start; after a quit, the next key
// starts it again, as on the page.
json run_script(const json& script) {
    con::MemoryBackend backend;
    con::MemoryFiles files;
    for (const auto& key : script.at("keys")) {
        // {"text": "..."}: each character of the text, one key at a time;
        // {"paste": "..."}: all of it at once, as a paste brings it.
        if (key.is_object() && key.contains("paste"))
            backend.paste(key.at("paste").get<std::string>());
        else if (key.is_object())
            for (const char c : key.at("text").get<std::string>()) type_key(backend, std::string(1, c));
        else
            type_key(backend, key.get<std::string>());
    }
    bool ended = false;
    while (true) {
        con::attach(&backend, &files);
        init_working_values();
        try {
            nuldev();
        } catch (const con::OutOfKeys&) {
            ended = false;
            break;
        }
        ended = true;
        if (backend.script_done()) break;
        // The key that starts the calculator again is no key of its own.
        std::uint8_t dropped[2];
        backend.read_keys(dropped, 2, -1);
    }
    const con::Screen& model = con::screen();
    json cells = json::array();
    for (const auto& row : model.cells)
        for (const con::Cell& cell : row) cells.push_back(cell.ch), cells.push_back(cell.attr);
    json captures = json::object();
    for (const auto& [name, bytes] : files.files) {
        json b = json::array();
        for (const char c : bytes) b.push_back(static_cast<unsigned char>(c));
        captures[name] = b;
    }
    con::detach();
    return {{"name", script.at("name")}, {"cells", cells}, {"x", model.x}, {"y", model.y},
            {"cursor_shown", (model.cursor_start & con::CURSOR_HIDDEN) == 0}, {"text", screen_text(model)},
            {"bells", backend.bells()}, {"ended", ended}, {"captures", captures}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: in_memory_screens SCRIPTS.json\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        const json scripts = json::parse(in);
        json screens = json::array();
        for (const auto& script : scripts) screens.push_back(run_script(script));
        std::cout << screens.dump() << '\n';
        return 0;
    } catch (const std::exception& error) {
        // A script that cannot be read or run: what was wrong, and no screens.
        std::fprintf(stderr, "in_memory_screens: %s\n", error.what());
        return 1;
    }
}
