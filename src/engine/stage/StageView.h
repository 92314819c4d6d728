#pragma once

#include "engine/core/Ref.h"
#include "engine/stage/Camera3D.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class CardQuad3D;
class SceneObject;

// Shows the 3D stage in its rectangle, as an image of the interface would: every active card
// (CardQuad3D) under StageRoot, seen from Camera, in perspective, the farthest first, clipped to
// the rectangle. Each card is drawn as a grid of small quads so that its perspective stays true
// enough; the side facing the camera decides between its front and its back picture.
class StageView final : public Graphic {
public:
    static constexpr int GRID = 4;

    Ref<Camera3D> Camera;
    Ref<SceneObject> StageRoot;

    bool BuildQuad(GraphicQuad& out, const RenderContext& context) override;
    void BuildQuads(std::vector<GraphicQuad>& out, const RenderContext& context) override;
    bool ClipsToRect() const override { return true; }

    // Number of cards drawn the last time the view was built.
    int CardsDrawn() const { return cardsDrawn; }

private:
    struct Item {
        float Depth;
        std::size_t First;
        std::size_t Count;
    };
    // Kept between frames so that drawing the stage allocates nothing once it has run.
    std::vector<CardQuad3D*> cards;
    std::vector<GraphicQuad> scratch;
    std::vector<Item> items;
    int cardsDrawn = 0;
};

} // namespace Engine
