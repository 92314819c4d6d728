#include "platform/JsonValue.h"

namespace Platform {

const JsonValue* JsonValue::Member(std::string_view name) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    // Members are stored as name, value, name, value, ...
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(length); i += 2) {
        if (children[i].GetString() == name) {
            return &children[i + 1];
        }
    }
    return nullptr;
}

} // namespace Platform
