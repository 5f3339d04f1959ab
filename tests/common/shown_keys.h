// Keys as a person reads them in a test's output.
#pragma once

#include <cstdio>
#include <string>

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
