#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Content {

// A short line over the board, shown once at start and then gone, telling the player that this
// run's progress will not be kept (the data folder is read-only, locked or missing). It sits on
// its own canvas above everything and takes no input.
class UnsavedProgressNotice final : public Engine::Behaviour {
public:
    static constexpr std::string_view TEXT = "Progress cannot be saved";
    static constexpr int SORT_ORDER = 150;

    // Seconds in full view, then seconds of fading out.
    float ShowSeconds = 4.0f;
    float FadeSeconds = 0.5f;

    Engine::Ref<Engine::Image> Panel;
    Engine::Ref<Engine::Label> Text;

    // The notice's canvas, panel and text, shown from the first frame.
    static UnsavedProgressNotice& Build(Engine::Scene& scene);

    bool IsShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    double shownAt = 0.0;
};

} // namespace Content
