#pragma once

#include <functional>
#include <optional>

#include "content/IconPicture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Content {

// Keeps a speaker icon true to a volume: crossed out when off, one or two waves otherwise
// (VolumeLabel::Waves), painted again only when that changes.
class VolumeSpeaker final : public Engine::Behaviour {
public:
    Engine::Ref<IconPicture> Target;
    Engine::Color Color = Engine::Color::White();
    // The volume to show, from 0 to 1; nothing is shown while it gives none.
    std::function<std::optional<float>()> Volume;

    // The waves drawn now, -1 before the first drawing.
    int ShownWaves() const { return shownWaves; }

protected:
    void Update() override;

private:
    int shownWaves = -1;
};

} // namespace Content
