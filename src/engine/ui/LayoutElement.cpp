/*
 * Stores layout settings and marks the object's layout dirty in the scene, but only when a value
 * differs, so repeating a setting triggers nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Scene.h"

namespace Engine {

void LayoutElement::Set(float& field, float value) {
    if (field == value) {
        return;
    }
    field = value;
    GetScene().MarkLayoutDirty(Object());
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (ignoreLayout == value) {
        return;
    }
    ignoreLayout = value;
    GetScene().MarkLayoutDirty(Object());
}

} // namespace Engine
