#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Quorvel::UI {

// A short line over the board, shown once at start and then gone, telling the player that this
// run's progress will not be kept (the data folder is read-only, locked or missing). It sits on
// its own canvas above everything and takes no input.
class UnsavedProgressNotice final : public Engine::Behaviour {
public:
    static constexpr std::string_view TEXT = "Progress cannot be saved";
    static constexpr int SORT_ORDER = 150;
    // Full strength; the fade lowers only their alpha.
    static constexpr Engine::Color PANEL_COLOR{0.05f, 0.08f, 0.06f, 0.86f};
    static constexpr Engine::Color TEXT_COLOR{0.98f, 0.90f, 0.62f, 1.0f};

    // Seconds in full view, then seconds of fading out.
    float ShowSeconds = 4.0f;
    float FadeSeconds = 0.5f;

    Engine::Ref<Engine::Image> Panel;
    Engine::Ref<Engine::Label> Text;

    bool IsShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    double shownAt = 0.0;
};

} // namespace Quorvel::UI
