#include "view/UndoFlight.h"

#include <algorithm>
#include <cmath>

#include "controller/Card.h"
#include "controller/DrawStack.h"
#include "controller/Game.h"
#include "data/CardData.h"
#include "engine/ui/RectUtility.h"
#include "manager/GameManager.h"
#include "manager/SkinManager.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"
#include "view/StockReturnFlight.h"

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
    if (const Controller::DrawStack* pile = game->DrawStack()) {
        shown.Drawn.assign(pile->DrawnCards().begin(), pile->DrawnCards().end());
    }
    for (const Controller::Card& card : game->Deck().Cards()) {
        if (const CardView* view = manager.GetCardView(&card);
            view != nullptr && view->Object().ActiveInHierarchy()) {
            shown.Cards.push_back({&card, card.CardStack(), shownAt(*view)});
        }
    }
    return shown;
}

void UndoFlight::FlyBack(Manager::GameManager& manager, const Snapshot& before, float seconds) {
    if (!manager.DraggedCardRect) {
        return;
    }
    auto shownBefore = [&before](const Controller::Card* card) {
        auto was = std::find_if(before.Cards.begin(), before.Cards.end(),
                                [card](const Shown& entry) { return entry.Card == card; });
        return was != before.Cards.end() ? &*was : nullptr;
    };
    // Flies `view` home from where its card was shown in another stack; true when it flies.
    auto flyFromElsewhere = [&](CardView* view) {
        const Controller::Card* card = view != nullptr ? view->Card() : nullptr;
        const Shown* was = card != nullptr ? shownBefore(card) : nullptr;
        if (was == nullptr || was->Stack == card->CardStack() || !moved(was->At, shownAt(*view))) {
            return false;
        }
        view->SlideHomeFrom(was->At, seconds, false);
        return true;
    };
    for (const auto& ref : manager.BotCardStackViews) {
        BotCardStackView* column = ref.Get();
        if (column == nullptr) {
            continue;
        }
        // The deepest card of the column that is not where it was shown: it and the cards on it are
        // the run the undo brought back.
        for (const Engine::Ref<CardView>& cardRef : column->CardViewsList()) {
            if (flyFromElsewhere(cardRef.Get())) {
                break;
            }
        }
    }
    for (const auto& ref : manager.AceCardStackViews) {
        AceCardStackView* foundation = ref.Get();
        CardView* top = foundation != nullptr ? foundation->CardView.Get() : nullptr;
        if (top != nullptr && top->Object().ActiveSelf()) {
            flyFromElsewhere(top);
        }
    }
    DrawCardStackView* pile = manager.DrawCardStackView.Get();
    if (pile == nullptr) {
        return;
    }
    // The fan: its top card back from a column or a foundation; cards turned back out of the stock
    // (the undo of turning the stock over) fly from the stock. Cards that were under the fan come
    // back into view where they lie.
    Engine::RectTransform* stock = pile->DrawStackRect();
    const Engine::Vector2 stockAt =
        stock != nullptr ? Engine::RectUtility::WorldToScreenPoint(stock->Position()) : Engine::Vector2{};
    for (const Engine::Ref<CardView>& cardRef : pile->DrawnCards) {
        CardView* view = cardRef.Get();
        const Controller::Card* card =
            view != nullptr && view->Object().ActiveSelf() ? view->Card() : nullptr;
        if (card == nullptr || flyFromElsewhere(view) || stock == nullptr) {
            continue;
        }
        const bool wasDrawn = std::find(before.Drawn.begin(), before.Drawn.end(), card) != before.Drawn.end();
        if (!wasDrawn && shownBefore(card) == nullptr && moved(stockAt, shownAt(*view))) {
            view->SlideHomeFrom(stockAt, seconds, false);
        }
    }
    // Cards the undo put back into the stock (the undo of a draw): the stock shows no card of its
    // own, so the card's back glides there from where the card was shown.
    const Controller::DrawStack* drawPile = pile->DrawStack();
    Manager::SkinManager* skins = Manager::SkinManager::Instance();
    const auto skin = skins != nullptr ? skins->GetCurrentCardData() : nullptr;
    CardView* model = pile->DrawnCards.empty() ? nullptr : pile->DrawnCards.front().Get();
    if (drawPile == nullptr || stock == nullptr || skin == nullptr || model == nullptr) {
        return;
    }
    for (const Controller::Card* card : drawPile->CardsToBePlayed()) {
        const Shown* was = shownBefore(card);
        if (was != nullptr && was->Stack == drawPile && moved(was->At, stockAt)) {
            StockReturnFlight::Launch(*manager.DraggedCardRect, skin->CardBack, manager.CardSize(),
                                      model->RootRect().Pivot(), was->At, stockAt, seconds);
        }
    }
}

} // namespace Quorvel::View
