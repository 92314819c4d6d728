/*
 * Finds the trail of either kind on the modifier's own object and keeps the reference, so that
 * hooks can ask for it on each event.
 */
#include "animation/CardTrailModifier.h"

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"

namespace Quorvel::Animation {

Animation::CardTrail* CardTrailModifier::CardTrail() {
    if (!ct) {
        ct = GetComponent<Animation::CardTrail>();
    }
    return ct.Get();
}

Animation::CardTrail3D* CardTrailModifier::CardTrail3D() {
    if (!ct3D) {
        ct3D = GetComponent<Animation::CardTrail3D>();
    }
    return ct3D.Get();
}

} // namespace Quorvel::Animation
