/*
 * Appends JSON text piece by piece to a single string. Everything written passes through
 * beforeValue, which decides on a comma from the innermost container's flag and from whether a key
 * was just written. Starting a container pushes a flag and ending it pops one, so an End call
 * needs a matching Start.
 */
#include "platform/JsonWriter.h"

#include <charconv>

namespace Platform {

JsonWriter::JsonWriter(std::size_t capacity) {
    text.reserve(capacity);
    empty.reserve(16);
}

// For {"a":1,"b":2}, key a clears the object's flag, value 1 only clears afterKey, and key b finds
// the flag cleared and adds the comma. At the top level there is no flag and no separator.
void JsonWriter::beforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!empty.empty()) {
        if (empty.back()) {
            empty.back() = false;
        } else {
            text.push_back(',');
        }
    }
}

void JsonWriter::StartObject() {
    beforeValue();
    text.push_back('{');
    empty.push_back(true);
}

void JsonWriter::EndObject() {
    empty.pop_back();
    text.push_back('}');
}

void JsonWriter::StartArray() {
    beforeValue();
    text.push_back('[');
    empty.push_back(true);
}

void JsonWriter::EndArray() {
    empty.pop_back();
    text.push_back(']');
}

void JsonWriter::Key(std::string_view name) {
    beforeValue();
    writeString(name);
    text.push_back(':');
    afterKey = true;
}

void JsonWriter::Int(std::int64_t value) {
    beforeValue();
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

void JsonWriter::Bool(bool value) {
    beforeValue();
    text.append(value ? "true" : "false");
}

void JsonWriter::Null() {
    beforeValue();
    text.append("null");
}

void JsonWriter::String(std::string_view value) {
    beforeValue();
    writeString(value);
}

void JsonWriter::RawValue(std::string_view json) {
    beforeValue();
    text.append(json);
}

void JsonWriter::writeString(std::string_view value) {
    static constexpr char HEX[] = "0123456789abcdef";
    text.push_back('"');
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        // Unescaped characters are copied in runs. Bytes from 0x80 up count as plain, so UTF-8
        // text passes through unchanged.
        text.append(value.data() + plain, i - plain);
        plain = i + 1;
        text.push_back('\\');
        switch (c) {
        case '"':
        case '\\':
            text.push_back(static_cast<char>(c));
            break;
        case '\n':
            text.push_back('n');
            break;
        case '\t':
            text.push_back('t');
            break;
        case '\r':
            text.push_back('r');
            break;
        default:
            text.append("u00");
            text.push_back(HEX[c >> 4]);
            text.push_back(HEX[c & 0xF]);
        }
    }
    text.append(value.data() + plain, value.size() - plain);
    text.push_back('"');
}

std::string JsonWriter::Take() {
    // Dropping the leftover state lets the next text begin without a comma, even if a container
    // was left open.
    empty.clear();
    afterKey = false;
    return std::move(text);
}

} // namespace Platform
