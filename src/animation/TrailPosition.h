#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace Quorvel::Animation {

// Where a card sits in a trail's tail, for the modifiers that act by position.
struct TrailPosition {
    // True, with `k` its index, when `card` is in `tail`.
    template <class TCard>
    static bool Find(const std::vector<Engine::Ref<TCard>>& tail, const TCard& card, std::size_t& k) {
        for (std::size_t i = 0; i < tail.size(); ++i) {
            if (tail[i].Unchecked() == &card && tail[i]) {
                k = i;
                return true;
            }
        }
        return false;
    }
};

} // namespace Quorvel::Animation
