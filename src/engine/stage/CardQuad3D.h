#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Picture.h"

namespace Engine {

// A two-sided card on the 3D stage: a rectangle of Size in its object's local x-y plane, centred on
// its Transform3D. The front picture faces local -z (towards a camera in front of it), the back
// picture faces +z and is seen mirrored, as a card's back is when it is turned over.
class CardQuad3D final : public Behaviour {
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    const std::shared_ptr<const Picture>& Front() const { return front; }
    const std::shared_ptr<const Picture>& Back() const { return back; }
    void SetFront(std::shared_ptr<const Picture> picture);
    void SetBack(std::shared_ptr<const Picture> picture);
    Color Tint() const { return tint; }
    void SetTint(Color value);

private:
    Vector2 size{1.0f, 1.596f};
    std::shared_ptr<const Picture> front;
    std::shared_ptr<const Picture> back;
    Color tint = Color::White();
};

} // namespace Engine
