#pragma once

#include <memory>

#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"

namespace Quorvel::Manager {

// Holds the skin in use: the views take it whenever they set up a card. Exists once; a second
// manager removes itself (its object stays).
class SkinManager final : public Engine::Behaviour, public Engine::SingleInstance<SkinManager> {
public:
    // Set in the scene.
    std::shared_ptr<const Quorvel::Data::CardData> DefaultSkin;

    const std::shared_ptr<const Quorvel::Data::CardData>& GetCurrentCardData() const { return DefaultSkin; }

protected:
    // Claims the single instance, or removes this component.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Quorvel::Manager
