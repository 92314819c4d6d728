/*
 * Stores the layout settings and, when a new value really differs from the old one, asks the scene
 * to lay out the group's object again.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Scene.h"

namespace Engine {

void LayoutGroup::Dirty() {
    GetScene().MarkLayoutDirty(Object());
}

void LayoutGroup::SetPadding(const Padding& value) {
    if (!(padding == value)) {
        padding = value;
        Dirty();
    }
}

void LayoutGroup::SetSpacing(float value) {
    if (spacing != value) {
        spacing = value;
        Dirty();
    }
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    if (childAlignment != value) {
        childAlignment = value;
        Dirty();
    }
}

// Serves the control and force-expand switches of both axes through a reference to the array slot.
void LayoutGroup::SetFlag(bool& field, bool value) {
    if (field != value) {
        field = value;
        Dirty();
    }
}

} // namespace Engine
