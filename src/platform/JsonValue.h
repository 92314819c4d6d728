#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Platform {

class JsonReader;

// One value of a parsed JSON text, read-only. Strings and children live in the JsonReader that
// parsed them and are valid as long as it is.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, False, True, Number, String, Array, Object };

    JsonValue() : number(0.0) {}

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::False || kind == Kind::True; }
    bool IsNumber() const { return kind == Kind::Number; }
    // A number written as an integer that fits in 32 signed bits.
    bool IsInt() const { return kind == Kind::Number && isInt; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    // Each getter answers a neutral value for a value of another kind.
    bool GetBool() const { return kind == Kind::True; }
    std::int32_t GetInt() const { return IsInt() ? intValue : 0; }
    double GetDouble() const { return kind == Kind::Number ? number : 0.0; }
    std::string_view GetString() const {
        return kind == Kind::String ? std::string_view(text, length) : std::string_view();
    }

    // Elements of an array, members of an object.
    std::size_t Size() const { return kind == Kind::Array || kind == Kind::Object ? length : 0; }
    std::span<const JsonValue> Elements() const {
        return kind == Kind::Array ? std::span<const JsonValue>(children, length)
                                   : std::span<const JsonValue>();
    }
    // The value of the first member with that name, or nullptr (also when this is not an object).
    const JsonValue* Member(std::string_view name) const;

private:
    friend class JsonReader;

    Kind kind = Kind::Null;
    bool isInt = false;
    std::uint32_t length = 0; // characters of a string, elements of an array, members of an object
    std::int32_t intValue = 0;
    union {
        double number;
        const char* text;
        // While parsing: index of the first child in the reader's store; afterwards a pointer.
        std::size_t firstChild;
        const JsonValue* children;
    };
};

} // namespace Platform
