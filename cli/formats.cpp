// Numbers as text for csv and json. nlohmann's own writer prints 75.0 for 75
// and does not promise the shortest text, so the document is walked here and
// each number goes through std::to_chars; strings and keys are escaped by
// nlohmann.
#include "formats.h"

#include <charconv>

namespace cli {
namespace {

void append_number(std::string& out, double value) { out += shortest(value); }

void append(std::string& out, const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                out += nlohmann::ordered_json(key).dump();
                out += ':';
                append(out, item);
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                append(out, value[i]);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::number_float: append_number(out, value.get<double>()); break;
        default: out += value.dump(); break;  // null, booleans, integers, strings
    }
}

}  // namespace

std::string shortest(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string plain(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec != std::errc{} || result.ptr - text > 20) return shortest(value);
    return std::string(text, result.ptr);
}

std::string json_line(const nlohmann::ordered_json& document) {
    std::string out;
    append(out, document);
    out += '\n';
    return out;
}

}  // namespace cli
