/*
 * Turns the cards under StageRoot into textured quads for the interface to draw. BuildQuads
 * projects a grid of points on each card through the camera, maps them into the view's rectangle
 * and on through its transform, and collects the quads in scratch. An item per drawn card
 * remembers its depth and its run of quads, so whole cards can be sorted before the runs are
 * copied to the output.
 */
#include "engine/stage/StageView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/stage/CardQuad3D.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// One quad cannot hold a stage of several cards, so this form yields nothing and BuildQuads does
// the work.
bool StageView::BuildQuad(GraphicQuad&, const RenderContext&) {
    return false;
}

void StageView::BuildQuads(std::vector<GraphicQuad>& out, const RenderContext&) {
    // Reset before the early returns, so a view that cannot be drawn reports no cards.
    cardsDrawn = 0;
    Camera3D* camera = Camera.Get();
    SceneObject* root = StageRoot.Get();
    if (camera == nullptr || root == nullptr || !camera->IsActiveAndEnabled()) {
        return;
    }
    const Rect area = Transform().LocalRect();
    if (area.Width <= 0.0f || area.Height <= 0.0f) {
        return;
    }
    const float aspect = area.Width / area.Height;
    const Affine2D& toScreen = Transform().LocalToWorld();
    const Vector3 eye = camera->Position();
    const Color viewTint = DrawnTint();

    cards.clear();
    root->GetComponentsInChildren<CardQuad3D>(cards);
    scratch.clear();
    items.clear();
    for (CardQuad3D* card : cards) {
        const Transform3D* place = card->GetComponent<Transform3D>();
        if (!card->IsActiveAndEnabled() || place == nullptr) {
            continue;
        }
        const Affine3D world = place->LocalToWorld();
        const Vector2 half = card->Size() * 0.5f;
        // The front faces local -z: it is seen when the camera lies on that side of the card.
        Vector3 normal = world.ApplyDirection({0.0f, 0.0f, -1.0f});
        // The dot product is positive when the eye is on the front's side. An unturned card at the
        // origin has normal (0, 0, -1): an eye at z = -5 gives 5 and sees the front, while one at
        // z = 5 gives -5 and sees the back.
        bool frontSeen = Vector3::Dot(normal, eye - world.T) > 0.0f;
        const Picture* picture = frontSeen ? card->Front().get() : card->Back().get();
        Color tint{viewTint.R * card->Tint().R, viewTint.G * card->Tint().G, viewTint.B * card->Tint().B,
                   viewTint.A * card->Tint().A};

        // Project the (GRID + 1)^2 grid points; give up on a card that crosses the near plane.
        Vector2 points[GRID + 1][GRID + 1];
        float depthSum = 0.0f;
        bool visible = true;
        for (int i = 0; i <= GRID && visible; ++i) {
            for (int j = 0; j <= GRID; ++j) {
                float u = static_cast<float>(i) / GRID;
                float v = static_cast<float>(j) / GRID;
                Vector3 local{-half.X + 2.0f * half.X * u, -half.Y + 2.0f * half.Y * v, 0.0f};
                Vector2 view;
                float depth = 0.0f;
                if (!camera->Project(world.Apply(local), aspect, view, depth)) {
                    visible = false;
                    break;
                }
                // Every card that gets through sums the same 25 points, so the sums order cards
                // just as their mean depths would, without a division.
                depthSum += depth;
                // View x = -1 falls on the left edge, 0 on the middle and 1 on the right edge.
                // Points beyond the edges are kept, since ClipsToRect has the view clipped.
                Vector2 inRect{area.XMin() + (view.X * 0.5f + 0.5f) * area.Width,
                               area.YMin() + (view.Y * 0.5f + 0.5f) * area.Height};
                points[i][j] = toScreen.Apply(inRect);
            }
        }
        if (!visible) {
            continue;
        }
        // An index, because push_back may move the contents of scratch and leave a pointer
        // dangling.
        std::size_t first = scratch.size();
        float uLeft = frontSeen ? 0.0f : 1.0f; // seen from behind, the card's left is on the viewer's right
        Vector2 corners[4] = {points[0][0], points[0][GRID], points[GRID][GRID], points[GRID][0]};
        Vector2 flatCentre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        // Perspective shifts a tilted card's true centre away from the average of its corners;
        // that gap measures how far a single flat quad would be off.
        if (Vector2::Distance(flatCentre, points[GRID / 2][GRID / 2]) < 0.5f) {
            // Seen nearly straight on: one quad is exact to within half a pixel.
            GraphicQuad q;
            q.Texture = picture;
            q.Tint = tint;
            for (int k = 0; k < 4; ++k) {
                q.Corners[k] = corners[k];
            }
            q.Uv[0] = {uLeft, 1.0f};
            q.Uv[1] = {uLeft, 0.0f};
            q.Uv[2] = {1.0f - uLeft, 0.0f};
            q.Uv[3] = {1.0f - uLeft, 1.0f};
            scratch.push_back(q);
            items.push_back({depthSum, first, 1});
            ++cardsDrawn;
            continue;
        }
        for (int i = 0; i < GRID; ++i) {
            for (int j = 0; j < GRID; ++j) {
                GraphicQuad q;
                q.Texture = picture;
                q.Tint = tint;
                q.Corners[0] = points[i][j];
                q.Corners[1] = points[i][j + 1];
                q.Corners[2] = points[i + 1][j + 1];
                q.Corners[3] = points[i + 1][j];
                float u0 = static_cast<float>(i) / GRID;
                float u1 = static_cast<float>(i + 1) / GRID;
                // v runs against local y: the cell i = 0, j = 0 at the lowest y spans v from 1 to
                // 0.75. Its u spans 0 to 0.25, or 1 to 0.75 once mirrored for the back.
                float v0 = 1.0f - static_cast<float>(j) / GRID;
                float v1 = 1.0f - static_cast<float>(j + 1) / GRID;
                if (!frontSeen) {
                    u0 = 1.0f - u0;
                    u1 = 1.0f - u1;
                }
                q.Uv[0] = {u0, v0};
                q.Uv[1] = {u0, v1};
                q.Uv[2] = {u1, v1};
                q.Uv[3] = {u1, v0};
                scratch.push_back(q);
            }
        }
        items.push_back({depthSum, first, scratch.size() - first});
        ++cardsDrawn;
    }
    // Larger sums come first, so nearer cards follow farther ones in the output. The stable sort
    // keeps cards of equal depth in the order they were collected, so they do not swap places
    // between frames.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.Depth > b.Depth; });
    for (const Item& item : items) {
        out.insert(out.end(), scratch.begin() + static_cast<std::ptrdiff_t>(item.First),
                   scratch.begin() + static_cast<std::ptrdiff_t>(item.First + item.Count));
    }
}

} // namespace Engine
