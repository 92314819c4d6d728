#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/RefTarget.h"

namespace Engine {

// A weak handle to a scene object or a component that someone else owns. It reads as empty once
// its target has been destroyed, so "if it still exists" is `if (ref)`. Keep a Ref, never a raw
// pointer, across frames.
//
// T is usually a class derived from RefTarget. For an interface that is not (an IPoolableObject,
// say), build the Ref from the pointer and the component or object that carries it.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if constexpr (std::is_base_of_v<RefTarget, T>) {
            if (target != nullptr) {
                Bind(target, *target);
            }
        } else {
            static_assert(std::is_base_of_v<RefTarget, T>,
                          "Ref<Interface>: use Ref(pointer, owner) with the component that implements it");
        }
    }
    Ref(T& target) : Ref(&target) {}
    Ref(T* target, const RefTarget& owner) {
        if (target != nullptr) {
            Bind(target, owner);
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : pointer(other.Unchecked()), index(other.Index()), generation(other.Generation()) {}

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return pointer != nullptr && RefTarget::IsAlive(index, generation) ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "Ref used after its target was destroyed: test `if (ref)` first");
        return target;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Ref(); }

    // The same target, seen as U (dynamic_cast); empty when it is not a U or no longer exists.
    template <class U> Ref<U> As() const {
        T* target = Get();
        U* cast = target != nullptr ? dynamic_cast<U*>(target) : nullptr;
        Ref<U> result;
        if (cast != nullptr) {
            result = Ref<U>::FromParts(cast, index, generation);
        }
        return result;
    }

    // Two handles are equal when they name the same target (two empty handles are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    T* Unchecked() const { return pointer; }
    std::uint32_t Index() const { return index; }
    std::uint32_t Generation() const { return generation; }
    static Ref FromParts(T* target, std::uint32_t index, std::uint32_t generation) {
        Ref r;
        r.pointer = target;
        r.index = index;
        r.generation = generation;
        return r;
    }

private:
    void Bind(T* target, const RefTarget& owner) {
        pointer = target;
        index = owner.HandleIndex();
        generation = owner.HandleGeneration();
    }

    T* pointer = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine
