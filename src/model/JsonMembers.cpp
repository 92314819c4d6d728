/*
 * Reads single members of a JSON object leniently: Find treats null as missing, ReadInt and
 * ReadBool check the type and report a bad value by name, and the public Int and Bool overloads
 * write the output only when a value came back.
 */
#include "model/JsonMembers.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Quorvel::Model {

std::optional<std::int32_t> JsonIntegral(const Platform::JsonValue& value) {
    if (value.IsInt()) {
        return value.GetInt();
    }
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    const double number = value.GetDouble();
    // A negated range test, so that NaN, which fails both comparisons, is refused too. The range
    // must hold before the cast, because converting a double outside it is undefined: 2147483648.0
    // stops here, and 2.5 fails the truncation test.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

// Only a reference to the object is kept, so the object must outlive this reader.
JsonMembers::JsonMembers(const Platform::JsonValue& object, std::function<void(const char*)> mistyped)
    : object(object), mistyped(std::move(mistyped)) {}

const Platform::JsonValue* JsonMembers::Find(const char* name) const {
    const Platform::JsonValue* value = object.Member(name);
    return value == nullptr || value->IsNull() ? nullptr : value;
}

void JsonMembers::Mistyped(const char* name) const {
    // Calling an empty std::function throws, so no callback means no report.
    if (mistyped) {
        mistyped(name);
    }
}

std::optional<std::int32_t> JsonMembers::ReadInt(const char* name, std::int32_t lowest) const {
    const Platform::JsonValue* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<std::int32_t> number = JsonIntegral(*value);
    // With a lowest of 1, a stored 0 is reported just like a text.
    if (!number || *number < lowest) {
        Mistyped(name);
        return std::nullopt;
    }
    return number;
}

std::optional<bool> JsonMembers::ReadBool(const char* name) const {
    const Platform::JsonValue* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->IsBool()) {
        Mistyped(name);
        return std::nullopt;
    }
    return value->GetBool();
}

void JsonMembers::Int(const char* name, std::int32_t& out, std::int32_t lowest) const {
    if (std::optional<std::int32_t> number = ReadInt(name, lowest)) {
        out = *number;
    }
}

// A value already in out survives a missing or mistyped member; it is not reset.
void JsonMembers::Int(const char* name, std::optional<std::int32_t>& out, std::int32_t lowest) const {
    if (std::optional<std::int32_t> number = ReadInt(name, lowest)) {
        out = *number;
    }
}

void JsonMembers::Bool(const char* name, bool& out) const {
    if (std::optional<bool> flag = ReadBool(name)) {
        out = *flag;
    }
}

void JsonMembers::Bool(const char* name, std::optional<bool>& out) const {
    if (std::optional<bool> flag = ReadBool(name)) {
        out = *flag;
    }
}

} // namespace Quorvel::Model
