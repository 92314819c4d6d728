#pragma once

#include <memory>
#include <string_view>

#include "animation/Card3D.h"
#include "animation/CardInAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "model/CardModel.h"

namespace Content {

// The two kinds of animated card as the win animations and their pools use them.
class AnimatedCards {
public:
    // A flat card of `width` canvas units (its height follows with the card ratio) centred on its
    // parent, showing its back until set otherwise.
    static Quorvel::Animation::CardInAnimation& AddFlatCard(Engine::SceneObject& parent,
                                                            std::string_view name, float width);
    // A two-sided 3D card of `width` stage units, at the parent's place on the stage.
    static Quorvel::Animation::Card3D& AddCard3D(Engine::SceneObject& parent, std::string_view name,
                                                 float width);

    // The pools' templates (the cards they build start hidden).
    static std::shared_ptr<const Engine::Template> FlatCardTemplate();
    static std::shared_ptr<const Engine::Template> Card3DTemplate();

    // The rank of card `i` of a suit laid out Ace first, then Two to King.
    static Quorvel::Model::CardValue AceFirst(int i) {
        return i == 0 ? Quorvel::Model::CardValue::Ace : static_cast<Quorvel::Model::CardValue>(i - 1);
    }

    static void BuildFlatCard(Engine::SceneObject& root, float width);
    static void BuildCard3D(Engine::SceneObject& root, float width);
};

} // namespace Content
