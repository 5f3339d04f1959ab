// Keys as a person reads them in a test's output.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// Printable characters as they are, Enter as \r, Esc as \x1b and every other
// byte as \xNN.
inline std::string shown_keys(const std::string& keys) {
    std::string text;
    for (const char c : keys) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (byte >= 32 && byte < 127 && c != '\\') {
            text += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    return text;
}

// Chunks of keys, each quoted, separated by blanks.
inline std::string shown_chunks(const std::vector<std::string>& chunks) {
    std::string text;
    for (const std::string& chunk : chunks) text += (text.empty() ? "\"" : " \"") + shown_keys(chunk) + "\"";
    return text;
}

// A case's name and its keys, for gtest's messages.
inline void print_case(std::ostream* os, const char* name, const std::string& keys) {
    *os << name << " (keys \"" << shown_keys(keys) << "\")";
}
