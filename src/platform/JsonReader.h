#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonValue.h"

namespace Platform {

// Turns stored text into a tree of JsonValue without ever throwing or aborting. Texts above the
// given size are refused before parsing, and the parse stops as soon as nesting exceeds the given
// depth, so a damaged or hostile text can cost neither the stack nor unbounded memory. The text is
// parsed in place in a copy owned by the reader; the tree lives as long as the reader.
class JsonReader {
public:
    struct Limits {
        std::size_t MaxBytes;
        unsigned MaxDepth;
    };

    JsonReader() = default;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // True when `text` is one well-formed JSON value within the limits; otherwise false with the
    // reason in Error() and a null Root().
    bool Parse(std::string_view text, const Limits& limits);

    const JsonValue& Root() const { return root; }
    const std::string& Error() const { return error; }

private:
    class Builder;

    bool fail(std::string reason);

    std::string buffer;
    // Every value but the root, children of one container next to each other.
    std::vector<JsonValue> store;
    JsonValue root;
    std::string error;
};

} // namespace Platform
