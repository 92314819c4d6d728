#pragma once

#include "engine/LayoutGroup.h"

namespace Engine {

// Stacks the children from the top down (see LayoutGroup).
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace Engine
