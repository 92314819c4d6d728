/*
 * Finds the pictures for animated cards on a given skin. No state is kept, and a missing skin
 * yields a null picture instead of a failure, so callers can pass on the result of CurrentSkin
 * unchecked. RandomFront picks a pair and leaves the checks to Front.
 */
#include "animation/AnimationCardFaces.h"

#include "manager/SkinManager.h"
#include "platform/Services.h"

namespace Quorvel::Animation {

std::shared_ptr<const Data::CardData> AnimationCardFaces::CurrentSkin() {
    Manager::SkinManager* skins = Manager::SkinManager::Instance();
    return skins != nullptr ? skins->DefaultSkin : nullptr;
}

AnimationCardFaces::PicturePtr AnimationCardFaces::Front(const Data::CardData* skin, Model::CardColor color,
                                                         Model::CardValue value) {
    if (skin == nullptr || skin->CardFronts == nullptr) {
        return nullptr;
    }
    return skin->CardFronts->GetFront(color, value);
}

AnimationCardFaces::PicturePtr AnimationCardFaces::RandomFront(const Data::CardData* skin) {
    Platform::IRandom& random = Platform::Services::Random();
    // Both numbers are drawn before the skin is checked, so the shared source advances even when
    // no picture results.
    auto color = static_cast<Model::CardColor>(random.Range(0, 4));
    auto value = static_cast<Model::CardValue>(random.Range(0, 13));
    return Front(skin, color, value);
}

AnimationCardFaces::PicturePtr AnimationCardFaces::Back(const Data::CardData* skin) {
    return skin != nullptr ? skin->CardBack : nullptr;
}

} // namespace Quorvel::Animation
