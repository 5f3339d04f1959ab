// Key bytes as text a person can read in a test's output.
#pragma once

#include <cstdio>
#include <string>

// Bytes as C escapes: Esc as \e, other control and high bytes as \xNN.
inline std::string escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            text += "\\e";
        } else if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
    }
    return text;
}
