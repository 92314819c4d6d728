// The thirteen hearts, face down in a pile, fan out one after another, faster and faster, each
// turning over as it swings into place; the fan holds a moment, then the animation ends.

#include <string>

#include "animation/CardInAnimationHolder.h"
#include "animation/DelayAnimationStartGroup.h"
#include "content/animations/AnimatedCards.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;
using Quorvel::Model::CardColor;

constexpr int CARDS = 13;
constexpr float CARD_WIDTH = 184.0f;
constexpr float SPREAD = 120.0f; // degrees from the first card to the last
constexpr float ARM = 390.0f;    // from the fan's hinge to the middle of a card
constexpr float HINGE_Y = -360.0f;
constexpr float SWING = 0.55f;
constexpr float TURN = 0.36f;

} // namespace

std::shared_ptr<const Engine::Template> RoyalFan() {
    return std::make_shared<const Engine::Template>("Royal Fan", [](Engine::SceneObject& root) {
        Engine::Scene& scene = root.GetScene();
        root.Transform().StretchToParent();
        auto& holder = root.AddComponent<Quorvel::Animation::CardInAnimationHolder>();
        auto& group = root.AddComponent<Quorvel::Animation::DelayAnimationStartGroup>();
        group.Randomize = false;
        group.FirstDelay = 0.35f;
        group.BaseDelay = 0.36f;
        group.FinalDelay = 0.09f;
        group.StepDelay = 0.035f;
        // The last card's swing and turn are over then.
        group.WaitTimeAfterLast = 0.5f;

        for (int i = 0; i < CARDS; ++i) {
            // An arm turning about the fan's hinge carries the card.
            Engine::SceneObject& arm = scene.CreateObject("Arm" + std::to_string(i), &root);
            Engine::RectTransform& armRect = arm.Transform();
            armRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            armRect.SetPivot({0.5f, 0.5f});
            armRect.SetSizeDelta({0.0f, 0.0f});
            armRect.SetAnchoredPosition({0.0f, HINGE_Y});

            Engine::SceneObject& card = scene.CreateObject("Card" + std::to_string(i), &arm);
            card.Transform().SetSizeDelta({CARD_WIDTH, CARD_WIDTH * 1.596f});
            card.Transform().SetAnchoredPosition({0.0f, ARM});
            auto& back = AnimatedCards::AddFlatCard(card, "Back", CARD_WIDTH);
            auto& front = AnimatedCards::AddFlatCard(card, "Front", CARD_WIDTH);
            front.ShowFront = true;
            front.CardColor = CardColor::Heart;
            front.CardValue = AnimatedCards::AceFirst(i);
            holder.Cards.emplace_back(&back);
            holder.Cards.emplace_back(&front);

            // A little heap before the fan opens: each card slightly off the one below.
            const float heap = static_cast<float>((i * 7) % 5 - 2);
            const float angle = SPREAD * 0.5f - SPREAD * static_cast<float>(i) / (CARDS - 1);
            auto clip = std::make_shared<Engine::AnimationClip>();
            Kit::Rotation(*clip, armRect, Kit::EaseOut(0.0f, heap, SWING, angle));
            Kit::AnchoredY(*clip, card.Transform(),
                           Kit::Smooth({{0.0f, ARM}, {SWING * 0.5f, ARM + 60.0f}, {SWING, ARM}}));
            Kit::ScaleX(*clip, back.Transform(), Kit::Linear(0.0f, 1.0f, TURN * 0.5f, 0.0f));
            Kit::ScaleX(*clip, front.Transform(), Kit::Linear(TURN * 0.5f, 0.0f, TURN, 1.0f));
            group.GroupAnimator.emplace_back(&Kit::PlayOnTrigger(arm, clip));
        }
    });
}

} // namespace Content::Animations
