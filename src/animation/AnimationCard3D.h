#pragma once

#include "engine/core/Component.h"

// Marks the root of a win animation made of 3D cards: it is played on the 3D stage.
class AnimationCard3D final : public Engine::Component {};
