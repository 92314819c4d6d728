#pragma once

#include "engine/core/Ref.h"

namespace Engine {

// Scene-wide objects that exist once (a game manager, a sound manager): derive T from
// SingleInstance<T> and, in Awake, call ClaimInstance(this). It answers false when another T
// already lives; the newcomer then removes itself (its object or just its component, as the class
// wants). Instance() reads empty once the instance has been destroyed, even if it never released.
template <class T> class SingleInstance {
public:
    static T* Instance() { return instance.Get(); }

protected:
    bool ClaimInstance(T* self) {
        if (T* current = instance.Get(); current != nullptr && current != self) {
            return false;
        }
        instance = Ref<T>(self);
        return true;
    }
    // Call from OnDestroy; does nothing when `self` is not the instance.
    void ReleaseInstance(T* self) {
        if (instance.Get() == self) {
            instance.Reset();
        }
    }

private:
    static inline Ref<T> instance;
};

} // namespace Engine
