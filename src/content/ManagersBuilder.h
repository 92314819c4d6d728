#pragma once

#include <memory>

#include "content/BoardLayout.h"
#include "content/StackViewsBuilder.h"
#include "data/CardData.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "manager/GameManager.h"
#include "manager/SkinManager.h"
#include "ui/BackRouter.h"
#include "ui/ConfirmDialog.h"
#include "view/CardSizeGetter.h"

namespace Content {

// The scene-wide managers of the board: the game manager with every reference it needs, the skin
// manager with the skin in use, the card size getter with its sample; and the bar's buttons bound
// to the game manager.
class ManagersBuilder {
public:
    struct Managers {
        Engine::Ref<Quorvel::Manager::GameManager> Game;
        Engine::Ref<Quorvel::Manager::SkinManager> Skin;
        Engine::Ref<Quorvel::View::CardSizeGetter> CardSize;
        // Asked before "New game" drops a game in play.
        Engine::Ref<Quorvel::UI::ConfirmDialog> NewGameConfirm;
        // The escape key: closes what is shown, else undoes.
        Engine::Ref<Quorvel::UI::BackRouter> Back;
    };

    static Managers Build(Engine::Scene& scene, const BoardLayout& layout,
                          const StackViewsBuilder::Views& views,
                          std::shared_ptr<const Quorvel::Data::CardData> skin);

private:
    static void BindBar(const BoardLayout& layout, const Engine::Ref<Quorvel::Manager::GameManager>& game,
                        const Engine::Ref<Quorvel::UI::ConfirmDialog>& newGameConfirm);
};

} // namespace Content
