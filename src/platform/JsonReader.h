#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace Platform {

// Turns stored text into a RapidJSON document without ever throwing or aborting. The parse is
// iterative (no recursion per nesting level) and refuses texts above the given size or nesting
// depth, so a damaged or hostile text can cost neither the stack nor unbounded memory.
class JsonReader {
public:
    struct Limits {
        std::size_t MaxBytes;
        unsigned MaxDepth;
    };

    // True when `text` is one well-formed JSON value within the limits; otherwise false with the
    // reason in `error` and `document` left null.
    static bool Parse(std::string_view text, rapidjson::Document& document, const Limits& limits,
                      std::string& error);
};

} // namespace Platform
