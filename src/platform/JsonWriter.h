#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A streaming JSON writer into one string, on one line. Separators are placed by the writer;
// the caller keeps objects and arrays balanced and gives every object member a Key first.
// (RapidJSON 1.1.0's writer is not used: its internal stacks do arithmetic on a null pointer on
// first use, which UndefinedBehaviorSanitizer rightly stops on.)
class JsonWriter {
public:
    explicit JsonWriter(std::size_t capacity = 256);

    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view name);
    void Int(std::int64_t value);
    void Bool(bool value);
    void Null();
    void String(std::string_view value);
    // A complete JSON value made elsewhere (a number, a prepared object), written as it is.
    void RawValue(std::string_view json);

    // The text written so far; the writer is empty afterwards.
    std::string Take();

private:
    void beforeValue();
    void writeString(std::string_view value);

    std::string text;
    // For each open container: whether nothing has been written into it yet.
    std::vector<bool> empty;
    bool afterKey = false;
};

} // namespace Platform
