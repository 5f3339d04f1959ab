// The JSON writer; strings are escaped by nlohmann-json, the only file of the
// command line that includes it.
#include "json.h"

#include <nlohmann/json.hpp>

#include "formats.h"

namespace cli {

// Runs ahead of each key and value to decide on the comma. A value right after key() gets none;
// otherwise the innermost open container gets one unless it is still empty. Building
// {"a":1,"b":2}, only the call from key("b") writes a comma. At the top level nothing is written.
void Json::separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!open_.empty()) {
        if (!open_.back().empty) out_ += ',';
        open_.back().empty = false;
    }
}

Json& Json::object() {
    separate();
    out_ += '{';
    open_.push_back({'}', true});
    return *this;
}

Json& Json::array() {
    separate();
    out_ += '[';
    open_.push_back({']', true});
    return *this;
}

// Needs an open container: back() and pop_back() on an empty vector are undefined.
Json& Json::end() {
    out_ += open_.back().closer;
    open_.pop_back();
    return *this;
}

Json& Json::key(const std::string& name) {
    separate();
    out_ += nlohmann::json(name).dump() + ':';
    after_key_ = true;
    return *this;
}

Json& Json::value(double number_value) {
    separate();
    out_ += number(number_value);
    return *this;
}

Json& Json::whole(long long number_value) {
    separate();
    out_ += std::to_string(number_value);
    return *this;
}

Json& Json::text(const std::string& string) {
    separate();
    out_ += nlohmann::json(string).dump();
    return *this;
}

Json& Json::null() {
    separate();
    out_ += "null";
    return *this;
}

}  // namespace cli
