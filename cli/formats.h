// The command line's output formats: numbers in their shortest exact text,
// and the JSON writer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

enum class Format { text, csv, json };

// The shortest decimal text that reads back as exactly this double.
std::string shortest(double value);

// For text read by people: the shortest exact text without an exponent,
// unless that takes more than 20 characters.
std::string plain(double value);

// The document on one line and a line feed; every number in its shortest
// exact text.
std::string json_line(const nlohmann::ordered_json& document);

}  // namespace cli
