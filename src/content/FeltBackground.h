#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

namespace Content {

// The felt behind the board, painted at the window's size in pixels so that its grain stays
// sharp; painted again once the window has kept a new size for a moment.
class FeltBackground final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> Target;

    // The picture shown, repainted in place (its identity stays, so the image keeps it).
    const std::shared_ptr<Engine::Picture>& Felt() const { return felt; }
    int PaintCount() const { return paintCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Paint(int width, int height);

    std::shared_ptr<Engine::Picture> felt = std::make_shared<Engine::Picture>();
    int paintedWidth = 0;
    int paintedHeight = 0;
    int pendingWidth = 0;
    int pendingHeight = 0;
    double pendingSince = 0.0;
    int paintCount = 0;
};

} // namespace Content
