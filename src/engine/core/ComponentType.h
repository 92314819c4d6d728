#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// A small number for each concrete component type, taken when the first of its kind is added.
class ComponentTypeKey {
public:
    static constexpr std::uint32_t NONE = ~0u;
    template <class T> static std::uint32_t Of() {
        static const std::uint32_t key = Next();
        return key;
    }

private:
    static std::uint32_t Next();
};

// A component seen as a T, or nullptr. Whether the components of a concrete type are a T is
// learnt from the first of them looked at and kept by its type key, so that a lookup passes over
// the components that are not a T without asking the run-time type information each time (which
// compares type names). Used from the scene's thread only, as the components themselves.
template <class T> class ComponentCast {
public:
    static T* From(Component& component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return &component; // every component is one
        } else {
            const std::uint32_t key = component.TypeKey();
            if (key == ComponentTypeKey::NONE) {
                return dynamic_cast<T*>(&component);
            }
            std::vector<std::int8_t>& known = Known();
            if (key >= known.size()) {
                known.resize(static_cast<std::size_t>(key) + 1, UNKNOWN);
            }
            std::int8_t& is = known[key];
            if (is == UNKNOWN) {
                is = dynamic_cast<T*>(&component) != nullptr ? YES : NO;
            }
            if (is == NO) {
                return nullptr;
            }
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(&component); // a T for certain: no search of the hierarchy
            } else {
                return dynamic_cast<T*>(&component); // an interface beside Component
            }
        }
    }

private:
    static constexpr std::int8_t UNKNOWN = 0;
    static constexpr std::int8_t YES = 1;
    static constexpr std::int8_t NO = -1;
    static std::vector<std::int8_t>& Known() {
        static std::vector<std::int8_t> known;
        return known;
    }
};

} // namespace Engine
