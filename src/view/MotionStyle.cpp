/*
 * Decides between calm and lively motion by asking the current profile anew on each call; nothing
 * is cached here.
 */
#include "view/MotionStyle.h"

#include "controller/PlayerProfile.h"

namespace Quorvel::View {

bool MotionStyle::Calm() {
    const Controller::PlayerProfile* profile = Controller::PlayerProfile::CurrentInstance();
    return profile != nullptr && profile->MotionReduced();
}

} // namespace Quorvel::View
