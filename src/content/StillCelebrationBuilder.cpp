/*
 * Builds a hidden ring of card images in the win popup's canvas and returns its root, or an empty
 * reference when the canvas, the skin or its fronts are missing. The root is stretched over the
 * canvas and each card is placed from its centre, so showing the root is enough to show the whole
 * ring. The pictures are the skin's own fronts, looked up by suit and rank.
 */
#include "content/StillCelebrationBuilder.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/UiFactory.h"
#include "content/skin/CardFacePainter.h"
#include "data/CardFrontsData.h"
#include "engine/ui/Image.h"

namespace Content {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

Engine::Ref<Engine::SceneObject>
StillCelebrationBuilder::Build(Engine::Scene& scene, const WinPopupBuilder::Popup& popup,
                               const std::shared_ptr<const Quorvel::Data::CardData>& skin) {
    Engine::SceneObject* canvas = popup.Canvas ? &popup.Canvas->Object() : nullptr;
    if (canvas == nullptr || skin == nullptr || skin->CardFronts == nullptr) {
        return {};
    }
    Engine::SceneObject& wreath = UiFactory::Stretched(scene, *canvas, "StillCelebration");
    // Above the dimmed board and under the panel: drawn after the background, before the panel.
    if (popup.Panel) {
        wreath.SetSiblingIndex(popup.Panel->SiblingIndex());
    }
    // Kings, Queens, Jacks and Aces, the colours alternating all the way round.
    constexpr std::array<CardColor, 4> SUITS = {CardColor::Heart, CardColor::Spades, CardColor::Diamond,
                                                CardColor::Club};
    constexpr std::array<CardValue, 4> RANKS = {CardValue::King, CardValue::Queen, CardValue::Jack,
                                                CardValue::Ace};
    const float height = static_cast<float>(CardFacePainter::HeightFor(static_cast<int>(CARD_WIDTH)));
    for (int i = 0; i < CARD_COUNT; ++i) {
        const CardColor suit = SUITS[static_cast<std::size_t>(i % 4)];
        // The rank order moves on by one with each group of four, so that no card comes twice:
        // Hearts fall on i = 0, 4, 8 and 12 and get King, Queen, Jack and Ace.
        const CardValue rank = RANKS[static_cast<std::size_t>((i / 4 + i % 4) % 4)];
        const auto index = Quorvel::Data::CardFrontsData::FieldIndex(suit, rank);
        if (!index) {
            continue;
        }
        // Sixteen cards stand 22.5 degrees apart, starting at the top. For i = 4 the turn is 90
        // degrees and the position (-400, 0), so the ring runs counter-clockwise.
        const float turn = 360.0f * static_cast<float>(i) / CARD_COUNT;
        const float radians = turn * std::numbers::pi_v<float> / 180.0f;
        Engine::SceneObject& card = scene.CreateObject("Card", &wreath);
        Engine::RectTransform& rect = card.Transform();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({CARD_WIDTH, height});
        // Each card stands on the circle with its foot towards the middle.
        rect.SetAnchoredPosition({-RADIUS * std::sin(radians), RADIUS * std::cos(radians)});
        rect.SetLocalRotation(turn);
        Engine::Image& image = UiFactory::AddImage(card, Engine::Color::White(), false);
        image.SetPicture(*skin->CardFronts->Field(*index));
    }
    wreath.SetActive(false);
    return &wreath;
}

} // namespace Content
