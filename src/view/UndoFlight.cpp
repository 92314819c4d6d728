#include "view/UndoFlight.h"

#include <algorithm>
#include <cmath>

#include "controller/Card.h"
#include "controller/Game.h"
#include "engine/ui/RectUtility.h"
#include "manager/GameManager.h"
#include "view/BotCardStackView.h"
#include "view/CardView.h"

namespace Quorvel::View {
namespace {

Engine::Vector2 shownAt(const CardView& view) {
    return Engine::RectUtility::WorldToScreenPoint(const_cast<CardView&>(view).RootRect().Position());
}

bool moved(Engine::Vector2 a, Engine::Vector2 b) {
    return std::fabs(a.X - b.X) >= 1.0f || std::fabs(a.Y - b.Y) >= 1.0f;
}

} // namespace

UndoFlight::Snapshot UndoFlight::Take(const Manager::GameManager& manager) {
    Snapshot shown;
    const Controller::Game* game = manager.Game();
    if (game == nullptr) {
        return shown;
    }
    for (const Controller::Card& card : game->Deck().Cards()) {
        if (const CardView* view = manager.GetCardView(&card);
            view != nullptr && view->Object().ActiveInHierarchy()) {
            shown.push_back({&card, card.CardStack(), shownAt(*view)});
        }
    }
    return shown;
}

void UndoFlight::FlyBack(Manager::GameManager& manager, const Snapshot& before, float seconds) {
    if (!manager.DraggedCardRect) {
        return;
    }
    for (const auto& ref : manager.BotCardStackViews) {
        BotCardStackView* column = ref.Get();
        if (column == nullptr) {
            continue;
        }
        // The deepest card of the column that is not where it was shown: it and the cards on it are
        // the run the undo brought back.
        for (const Engine::Ref<CardView>& cardRef : column->CardViewsList()) {
            CardView* view = cardRef.Get();
            const Controller::Card* card = view != nullptr ? view->Card() : nullptr;
            if (card == nullptr) {
                continue;
            }
            auto was = std::find_if(before.begin(), before.end(),
                                    [card](const Shown& entry) { return entry.Card == card; });
            if (was != before.end() && was->Stack != card->CardStack() && moved(was->At, shownAt(*view))) {
                view->SlideHomeFrom(was->At, seconds, false);
                break;
            }
        }
    }
}

} // namespace Quorvel::View
