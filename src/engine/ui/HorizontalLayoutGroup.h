#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lines the children up from left to right (see LayoutGroup).
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace Engine
