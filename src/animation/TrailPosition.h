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

    // The same in the tail of `trail`; false when there is no trail.
    template <class TTrail, class TCard>
    static bool Find(const TTrail* trail, const TCard& card, std::size_t& k) {
        return trail != nullptr && Find(trail->Cards(), card, k);
    }

    // Calls `each` with every card still there in the tail of `trail` (none without a trail), by
    // index, so that a call may change the tail.
    template <class TTrail, class Each> static void ForEachCard(const TTrail* trail, Each&& each) {
        if (trail == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < trail->Cards().size(); ++i) {
            if (auto* card = trail->Cards()[i].Get()) {
                each(*card);
            }
        }
    }
};

} // namespace Quorvel::Animation
