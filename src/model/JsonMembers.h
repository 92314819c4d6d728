#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/JsonValue.h"

namespace Quorvel::Model {

// A 32-bit integer, also when written with a zero fraction (2.0); nothing for anything else.
std::optional<std::int32_t> JsonIntegral(const Platform::JsonValue& value);

// Reads a stored object member by member, so that one bad value never costs the player the
// others: a member that is missing or null keeps its default, and one that is mistyped or out of
// range keeps its default too and is handed to `mistyped` by name.
class JsonMembers {
public:
    JsonMembers(const Platform::JsonValue& object, std::function<void(const char*)> mistyped);

    // The member, or nullptr when it is missing or null.
    const Platform::JsonValue* Find(const char* name) const;
    // Hands the member's name to the caller's `mistyped`.
    void Mistyped(const char* name) const;

    // An integer of at least `lowest`.
    void Int(const char* name, std::int32_t& out, std::int32_t lowest) const;
    void Int(const char* name, std::optional<std::int32_t>& out, std::int32_t lowest) const;
    void Bool(const char* name, bool& out) const;
    void Bool(const char* name, std::optional<bool>& out) const;

private:
    std::optional<std::int32_t> ReadInt(const char* name, std::int32_t lowest) const;
    std::optional<bool> ReadBool(const char* name) const;

    const Platform::JsonValue& object;
    std::function<void(const char*)> mistyped;
};

} // namespace Quorvel::Model
