// A JSON document written as it is built, on one line: numbers by the
// command line's digits rule, keys in the order given.
#pragma once

#include <string>
#include <vector>

namespace cli {

class Json {
public:
    // An object or an array begins; in an object, key() comes before each value.
    Json& object();
    Json& array();
    Json& end();
    Json& key(const std::string& name);
    Json& value(double number);  // by the digits rule
    Json& whole(long long number);
    Json& text(const std::string& string);
    Json& null();
    // The document and a line feed.
    std::string line() const { return out_ + '\n'; }

private:
    void separate();
    std::string out_;
    struct Open {
        char closer;  // '}' or ']'
        bool empty;   // nothing in it yet
    };
    std::vector<Open> open_;
    bool after_key_ = false;
};

}  // namespace cli
