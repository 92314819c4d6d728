#pragma once

#include "engine/core/Scene.h"
#include "ui/UnsavedProgressNotice.h"

namespace Content {

struct UnsavedProgressNoticeBuilder {
    // The notice's canvas, panel and text, shown from the first frame.
    static Quorvel::UI::UnsavedProgressNotice& Build(Engine::Scene& scene);
};

} // namespace Content
