#include "platform/JsonValue.h"

#include <cstring>

namespace Platform {

const JsonValue* JsonValue::Member(std::string_view name) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    // Members are stored as name, value, name, value, ... Names are short and mostly differ in
    // length or first letter, so those are compared before the rest.
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(length); i += 2) {
        const JsonValue& key = children[i];
        if (key.length == name.size() && (name.empty() || key.text[0] == name[0]) &&
            std::memcmp(key.text, name.data(), name.size()) == 0) {
            return &children[i + 1];
        }
    }
    return nullptr;
}

} // namespace Platform
