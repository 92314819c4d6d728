#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Stacks the children from the top down (see LayoutGroup).
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace Engine
