/*
 * Draws one column of the board from its stack. A redraw sets the overlap, brings the number of
 * pooled card views level with the number of cards, then binds view i to card i. The view list
 * follows the stack by position alone, so a view may show a different card after a redraw. The
 * steps build on one another: views are counted before they are bound, and the aiming point comes
 * last, placed from freshly laid-out heights.
 */
#include "view/BotCardStackView.h"

#include <cmath>

#include "controller/BotStack.h"
#include "engine/ui/LayoutRebuilder.h"
#include "manager/GameManager.h"
#include "manager/ObjectPoolManager.h"
#include "manager/SkinManager.h"
#include "pool/ObjectPool.h"
#include "view/CardView.h"

namespace Quorvel::View {

using Quorvel::Model::CardStackType;

namespace {

ObjectPool* cardViewPool() {
    Quorvel::Manager::ObjectPoolManager* registry = Quorvel::Manager::ObjectPoolManager::Instance();
    return registry != nullptr ? registry->GetObjectPool<View::CardView>() : nullptr;
}

std::shared_ptr<const Quorvel::Data::CardData> currentSkin() {
    Quorvel::Manager::SkinManager* skins = Quorvel::Manager::SkinManager::Instance();
    return skins != nullptr ? skins->GetCurrentCardData() : nullptr;
}

} // namespace

void BotCardStackView::SetController(Controller::CardStack* _cardStack) {
    CardStackView::SetController(_cardStack);
    botStack = nullptr;
}

// Finds the column on first use and caches it. The type is checked before the static_cast, and a
// missing or different stack is not cached, so the next call looks again.
Controller::BotStack* BotCardStackView::BotStack() {
    if (botStack == nullptr) {
        Controller::CardStack* stack = CardStack();
        if (stack != nullptr && stack->GetCardStackType() == CardStackType::BotStack) {
            botStack = static_cast<Controller::BotStack*>(stack);
        }
    }
    return botStack;
}

CardView* BotCardStackView::GetCardView(const Controller::Card* card) const {
    if (card == nullptr) {
        return nullptr;
    }
    for (const Engine::Ref<View::CardView>& ref : CardViews) {
        View::CardView* view = ref.Get();
        if (view != nullptr && view->Card() != nullptr && view->Card()->Equals(card)) {
            return view;
        }
    }
    return nullptr;
}

void BotCardStackView::UpdateCards() {
    if (Engine::VerticalLayoutGroup* layout = VerticalLayout.Get()) {
        // Overlap the cards so that VerticalSpacing pixels of each covered card stay visible.
        float w = RT().Width();
        // With a width of 100, a ratio of 1.596 and 20 visible pixels this is floor(139.6) = 139,
        // so the spacing is -139. Rounding down makes the overlap smaller, so the visible strip is
        // not cut below VerticalSpacing.
        layout->SetSpacing(-std::floor(WidthHeightRatio * w - static_cast<float>(VerticalSpacing)));
    }
    Controller::BotStack* column = BotStack();
    std::size_t cardCount = column != nullptr ? column->Cards().size() : 0;
    // Too few views means a rebuild of the whole list from the pool; too many means only the tail
    // is given back. Equal counts need neither, since UpdateCardViews rebinds what is there.
    if (CardViews.size() < cardCount) {
        GenerateCardViews();
    } else if (CardViews.size() > cardCount) {
        RemoveCardViews();
    }
    UpdateCardViews();

    Quorvel::Manager::GameManager* manager = Manager.Get();
    float cardHeight = manager != nullptr ? manager->CardSize().Y : 0.0f;
    if (CardViews.empty()) {
        if (Engine::LayoutElement* empty = EmptyCard.Get()) {
            empty->Object().SetActive(true);
            empty->SetPreferredHeight(cardHeight);
        }
        if (Engine::RectTransform* aim = AimingPoint.Get()) {
            aim->SetAnchoredPosition({0.0f, cardHeight});
        }
        return;
    }
    if (Engine::LayoutElement* empty = EmptyCard.Get()) {
        empty->Object().SetActive(false);
    }
    // The card heights must be current before the aiming point is placed from them. They depend on
    // this column's layout alone, so the column is laid out now rather than the whole interface;
    // the rest follows in the frame's layout step.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT());
    if (Engine::RectTransform* aim = AimingPoint.Get()) {
        View::CardView* first = CardViews.front().Get();
        float h = first != nullptr ? first->RootRect().Height() : cardHeight;
        // A first card 160 high with 20 visible pixels puts the aiming point at 140.
        aim->SetAnchoredPosition({0.0f, h - static_cast<float>(VerticalSpacing)});
    }
}

void BotCardStackView::UpdateCardsPos() {
    for (std::size_t i = 0; i < CardViews.size(); ++i) {
        if (View::CardView* view = CardViews[i].Get()) {
            view->RootRect().SetAnchoredPosition(
                {0.0f, -static_cast<float>(i) * static_cast<float>(VerticalSpacing)});
        }
    }
}

void BotCardStackView::GenerateCardViews() {
    // Cleared before the checks, so that without a pool or a column the list ends up empty rather
    // than stale.
    ClearCards();
    ObjectPool* pool = cardViewPool();
    Controller::BotStack* column = BotStack();
    if (pool == nullptr || column == nullptr) {
        return;
    }
    std::shared_ptr<const Quorvel::Data::CardData> skin = currentSkin();
    for (Controller::Card* card : column->Cards()) {
        auto* view = dynamic_cast<View::CardView*>(pool->GetPoolableInstance(Object(), nullptr));
        if (view == nullptr) {
            continue;
        }
        view->RootRect().SetLocalScale({1.0f, 1.0f});
        // The order matters: SetController draws the pictures from the skin, so the skin comes
        // first, and UpdateRatio reaches the game manager through the stack view, so that is set
        // before it.
        view->SetCardData(skin);
        view->SetController(card);
        view->SetCurrentCardStackView(this);
        view->SetDraggable(!card->IsFaceDown());
        view->UpdateRatio();
        CardViews.emplace_back(view);
    }
}

void BotCardStackView::RemoveCardViews() {
    Controller::BotStack* column = BotStack();
    if (column == nullptr) {
        return;
    }
    std::size_t keep = column->Cards().size();
    if (CardViews.size() <= keep) {
        return;
    }
    // With 7 views and 5 cards, views 5 and 6 are copied out here, because the resize drops them
    // from the list and they must still be handed to the pool.
    std::vector<Engine::Ref<View::CardView>> surplus(CardViews.begin() + static_cast<std::ptrdiff_t>(keep),
                                                     CardViews.end());
    CardViews.resize(keep);
    ObjectPool* pool = cardViewPool();
    for (const Engine::Ref<View::CardView>& ref : surplus) {
        if (View::CardView* view = ref.Get(); view != nullptr && pool != nullptr) {
            pool->StorePoolableInstance(view);
        }
    }
}

void BotCardStackView::UpdateCardViews() {
    Controller::BotStack* column = BotStack();
    if (column == nullptr) {
        return;
    }
    const std::vector<Controller::Card*>& cards = column->Cards();
    std::shared_ptr<const Quorvel::Data::CardData> skin = currentSkin();
    // Moving each view to the last place, first to last, leaves them as the last siblings in stack
    // order; when they already are, nothing needs to move (and the scene's lists stay valid).
    bool inOrder = ViewsAreLastSiblingsInOrder();
    for (std::size_t i = 0; i < CardViews.size() && i < cards.size(); ++i) {
        View::CardView* view = CardViews[i].Get();
        if (view == nullptr) {
            continue;
        }
        view->SetCardData(skin);
        view->SetController(cards[i]);
        view->SetCurrentCardStackView(this);
        view->SetDraggable(!cards[i]->IsFaceDown());
        if (!inOrder) {
            // From first to last, so that later cards are drawn over earlier ones.
            view->CardRect().SetAsLastSibling();
        }
    }
}

bool BotCardStackView::ViewsAreLastSiblingsInOrder() {
    Engine::RectTransform& rect = RT();
    std::size_t childCount = rect.ChildCount();
    // A view moved under another parent, as a carried card is, can leave fewer children than
    // views; the unsigned subtraction below would then wrap round.
    if (childCount < CardViews.size()) {
        return false;
    }
    std::size_t first = childCount - CardViews.size();
    for (std::size_t i = 0; i < CardViews.size(); ++i) {
        View::CardView* view = CardViews[i].Get();
        // With 7 children and 5 views, first is 2 and the views must be children 2 to 6 in list
        // order. One missing view or one swap is enough for UpdateCardViews to move them all
        // again.
        if (view == nullptr || &rect.GetChild(first + i) != &view->CardRect()) {
            return false;
        }
    }
    return true;
}

} // namespace Quorvel::View
