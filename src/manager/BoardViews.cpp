/*
 * Ties the board's column, foundation and draw pile views to the stacks of a game, and finds a
 * view again by its card or stack. SetupCardStacks has to run for each new game, since the lookups
 * compare against what the views were last given. References are resolved at each use, so a view
 * that is gone is skipped.
 */
#include "manager/BoardViews.h"

#include <string>

#include "controller/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "platform/Log.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"

namespace Quorvel::Manager {

namespace {

// Binds view i to stack i when the counts agree; otherwise binds none and says so.
template <class TView, class TStack>
void Bind(const std::vector<Engine::Ref<TView>>& views, const std::vector<TStack*>& stacks,
          const char* what) {
    // Counts are compared, not whether each reference still resolves: seven views for seven stacks
    // bind one to one, six for seven bind none. An empty view list is refused even when there are
    // no stacks.
    if (views.empty() || views.size() != stacks.size()) {
        Platform::Log::Error(std::string("BoardViews.SetupCardStacks - the ") + what +
                             " views do not match the game, left unbound : " + std::to_string(views.size()) +
                             " views for " + std::to_string(stacks.size()) + " stacks");
        return;
    }
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        if (TView* view = views[i].Get()) {
            view->SetController(stacks[i]);
        }
    }
}

} // namespace

void BoardViews::SetupCardStacks(Controller::Game& game) const {
    Bind(columns, game.BotStacks(), "column");
    Bind(foundations, game.AceStacks(), "foundation");
    if (View::DrawCardStackView* pile = drawPile.Get()) {
        pile->SetController(game.DrawStack());
        pile->SetupDrawStackView();
    }
}

View::CardView* BoardViews::GetCardView(const Controller::Card* card) const {
    if (card == nullptr) {
        return nullptr;
    }
    if (View::DrawCardStackView* pile = drawPile.Get()) {
        if (View::CardView* view = pile->GetCardView(card)) {
            return view;
        }
    }
    for (const Engine::Ref<View::BotCardStackView>& ref : columns) {
        if (View::BotCardStackView* column = ref.Get()) {
            if (View::CardView* view = column->GetCardView(card)) {
                return view;
            }
        }
    }
    for (const Engine::Ref<View::AceCardStackView>& ref : foundations) {
        // Only the foundation's single CardView is compared, so a card lying under another gives
        // no match. An inactive view does not count even if it still holds a card, and cards are
        // matched with Equals, not by address.
        View::AceCardStackView* foundation = ref.Get();
        View::CardView* top = foundation != nullptr ? foundation->CardView.Get() : nullptr;
        if (top != nullptr && top->Object().ActiveSelf() && top->Card() != nullptr &&
            top->Card()->Equals(card)) {
            return top;
        }
    }
    return nullptr;
}

View::CardStackView* BoardViews::GetCardStackView(const Controller::CardStack* cardStack) const {
    if (cardStack == nullptr) {
        return nullptr;
    }
    // Equals lets a stack object other than the bound one find its view; a view that has no stack
    // yet is passed over.
    auto shows = [cardStack](View::CardStackView* view) {
        return view != nullptr && view->CardStack() != nullptr && view->CardStack()->Equals(*cardStack);
    };
    if (View::DrawCardStackView* pile = drawPile.Get(); shows(pile)) {
        return pile;
    }
    for (const Engine::Ref<View::BotCardStackView>& ref : columns) {
        if (shows(ref.Get())) {
            return ref.Get();
        }
    }
    for (const Engine::Ref<View::AceCardStackView>& ref : foundations) {
        if (shows(ref.Get())) {
            return ref.Get();
        }
    }
    return nullptr;
}

void BoardViews::UpdateCardStackView() const {
    for (const Engine::Ref<View::BotCardStackView>& ref : columns) {
        if (View::BotCardStackView* column = ref.Get()) {
            column->UpdateCards();
        }
    }
    for (const Engine::Ref<View::AceCardStackView>& ref : foundations) {
        if (View::AceCardStackView* foundation = ref.Get()) {
            foundation->UpdateCards();
        }
    }
    if (View::DrawCardStackView* pile = drawPile.Get()) {
        pile->UpdateCards();
    }
}

void BoardViews::SetupDrawnCardSize(Engine::Vector2 cardSize) const {
    View::DrawCardStackView* pile = drawPile.Get();
    // Tested before the first resize, so without a pile or columns nothing changes size,
    // foundations included.
    if (pile == nullptr || columns.empty()) {
        return;
    }
    pile->ResizeCards(cardSize);
    for (const Engine::Ref<View::BotCardStackView>& ref : columns) {
        View::BotCardStackView* column = ref.Get();
        // A column takes only the preferred width, through its layout element; a column without
        // that element is left as it is.
        if (Engine::LayoutElement* element = column != nullptr ? column->LayoutElement.Get() : nullptr) {
            element->SetPreferredWidth(cardSize.X);
        }
    }
    for (const Engine::Ref<View::AceCardStackView>& ref : foundations) {
        if (View::AceCardStackView* foundation = ref.Get()) {
            foundation->ResizeCards(cardSize);
        }
    }
}

} // namespace Quorvel::Manager
