/*
 * Shows a draw pile through a stock picture and a small set of pooled card views that are rebound
 * at each redraw. Setup takes the views from the pool and leaves them hidden; UpdateCards then
 * maps the newest drawn cards onto them, so no drawn card appears until both have run in that
 * order. Drawing and fetching a card change the pile first and redraw from it afterwards. These
 * paths share a typed pile pointer, which is looked up on first use and forgotten when
 * SetController runs.
 */
#include "view/DrawCardStackView.h"

#include <algorithm>

#include "controller/Card.h"
#include "controller/DrawStack.h"
#include "manager/GameManager.h"
#include "manager/ObjectPoolManager.h"
#include "manager/SkinManager.h"
#include "platform/Log.h"
#include "pool/ObjectPool.h"
#include "sound/SoundManager.h"
#include "view/CardView.h"

namespace Quorvel::View {

using Quorvel::Model::CardStackType;

void DrawCardStackView::SetController(Controller::CardStack* _cardStack) {
    CardStackView::SetController(_cardStack);
    // Without this reset DrawStack() would keep returning the pile cached for the previous stack.
    drawStack = nullptr;
}

// Fills the cache on demand. The type tag is checked before the downcast, and a null result is not
// remembered, so a call made before the stack is set simply looks again next time.
Controller::DrawStack* DrawCardStackView::DrawStack() {
    if (drawStack == nullptr) {
        Controller::CardStack* stack = CardStack();
        if (stack != nullptr && stack->GetCardStackType() == CardStackType::DrawStack) {
            drawStack = static_cast<Controller::DrawStack*>(stack);
        }
    }
    return drawStack;
}

Engine::RectTransform* DrawCardStackView::DrawStackRect() const {
    Engine::Image* stock = DrawCard.Get();
    return stock != nullptr ? &stock->Transform() : nullptr;
}

void DrawCardStackView::SetupDrawStackView() {
    Quorvel::Manager::ObjectPoolManager* registry = Quorvel::Manager::ObjectPoolManager::Instance();
    ObjectPool* pool = registry != nullptr ? registry->GetObjectPool<View::CardView>() : nullptr;
    // Leaving here, before the old views are stored, lets the fan keep what it has when there is
    // no pool.
    if (pool == nullptr) {
        return;
    }
    Quorvel::Manager::SkinManager* skins = Quorvel::Manager::SkinManager::Instance();
    std::shared_ptr<const Quorvel::Data::CardData> skin =
        skins != nullptr ? skins->GetCurrentCardData() : nullptr;
    if (Engine::Image* stock = DrawCard.Get(); stock != nullptr && skin != nullptr) {
        stock->SetPicture(skin->CardBack);
    }
    // Setup also runs in the middle of a game, from SetCardAsNext, so views from the last run go
    // back to their own pool before new ones are taken.
    for (const Engine::Ref<View::CardView>& ref : DrawnCards) {
        if (View::CardView* view = ref.Get()) {
            if (Engine::Ref<::ObjectPool> own = view->GetObjectPool()) {
                own->StorePoolableInstance(view);
            }
        }
    }
    DrawnCards.clear();
    Engine::SceneObject& parent = DrawnCardRT ? DrawnCardRT->Object() : Object();
    Quorvel::Manager::GameManager* manager = Manager.Get();
    for (int i = 0; i < DRAWN_CARD_VIEW_COUNT; ++i) {
        Engine::SceneObject* object = pool->GetPoolableObjectInstance(parent, nullptr);
        View::CardView* view = object != nullptr ? object->GetComponent<View::CardView>() : nullptr;
        // A skipped view leaves DrawnCards shorter than DRAWN_CARD_VIEW_COUNT, which is why
        // UpdateCards limits itself by the list's real size.
        if (view == nullptr) {
            continue;
        }
        view->SetCardData(skin);
        // Unbound, its pictures are empty (plain white): hidden until UpdateCards gives it a card.
        object->SetActive(false);
        if (Engine::LayoutElement* element = view->LayoutElement.Get();
            element != nullptr && manager != nullptr) {
            element->SetPreferredWidth(manager->CardSize().X);
            element->SetPreferredHeight(manager->CardSize().Y);
        }
        DrawnCards.emplace_back(view);
    }
}

// Reaches only views that exist now; views made later by SetupDrawStackView take their size from
// the game manager.
void DrawCardStackView::ResizeCards(Engine::Vector2 cardSize) {
    for (Engine::LayoutElement* element : {DrawCardSize.Get(), DrawCardSizeEmpty.Get()}) {
        if (element != nullptr) {
            element->SetPreferredWidth(cardSize.X);
            element->SetPreferredHeight(cardSize.Y);
        }
    }
    for (const Engine::Ref<View::CardView>& ref : DrawnCards) {
        View::CardView* view = ref.Get();
        if (Engine::LayoutElement* element = view != nullptr ? view->LayoutElement.Get() : nullptr) {
            element->SetPreferredWidth(cardSize.X);
            element->SetPreferredHeight(cardSize.Y);
        }
    }
    if (Engine::HorizontalLayoutGroup* layout = DrawnCardsLayout.Get()) {
        // Negative spacing makes the cards overlap: at width 100 and ratio 0.75 it is -75, so each
        // card starts 25 to the right of the one before.
        layout->SetSpacing(-(cardSize.X * SpacingWidthCardRatio));
    }
}

void DrawCardStackView::UpdateCards() {
    Controller::DrawStack* pile = DrawStack();
    if (pile == nullptr) {
        return;
    }
    bool stockLeft = !pile->CardsToBePlayed().empty();
    if (Engine::Image* stock = DrawCard.Get()) {
        stock->Object().SetActive(stockLeft);
    }
    if (Engine::Image* empty = DrawCardEmpty.Get()) {
        empty->Object().SetActive(!stockLeft);
    }
    const std::vector<Controller::Card*>& drawn = pile->DrawnCards();
    // Five drawn cards and three views give 3; two drawn cards give 2, and the third view is
    // hidden below.
    std::size_t m = std::min(drawn.size(), DrawnCards.size());
    // Shown views end as the last siblings in order; when they already are, nothing needs to move.
    bool inOrder = ShownViewsAreLastSiblingsInOrder(m);
    for (std::size_t i = 0; i < DrawnCards.size(); ++i) {
        View::CardView* view = DrawnCards[i].Get();
        if (view == nullptr) {
            continue;
        }
        // A drag or a flight may have taken it elsewhere.
        if (Engine::RectTransform* fan = DrawnCardRT.Get()) {
            view->CardRect().SetParent(fan, true);
        }
        if (i < m) {
            bool newest = i == m - 1;
            view->Object().SetActive(true);
            // The pile lists its newest card first while the fan runs oldest to newest, so the
            // index is reversed: with m = 3, view 0 gets drawn[2] and view 2 gets drawn[0].
            view->SetController(drawn[m - 1 - i]);
            view->SetCurrentCardStackView(this);
            view->SetDraggable(newest);
            // Must follow SetController, which sets the button state too; here only the newest
            // card stays tappable.
            if (Engine::Button* button = view->AutoMoveButton.Get()) {
                button->SetInteractable(newest);
            }
            if (!inOrder) {
                // Sending each shown view to the end in loop order leaves the newest one last, and
                // so on top.
                view->CardRect().SetAsLastSibling();
            }
        } else {
            view->Object().SetActive(false);
        }
    }
}

// Compares the fan's last children with the first `shown` views, which must not exceed the size of
// DrawnCards. With 5 children and 3 shown, children 2, 3 and 4 must be views 0, 1 and 2.
bool DrawCardStackView::ShownViewsAreLastSiblingsInOrder(std::size_t shown) const {
    Engine::RectTransform* fan = DrawnCardRT.Get();
    // The count check also keeps the unsigned subtraction below from wrapping around.
    if (fan == nullptr || fan->ChildCount() < shown) {
        return false;
    }
    std::size_t first = fan->ChildCount() - shown;
    for (std::size_t i = 0; i < shown; ++i) {
        View::CardView* view = DrawnCards[i].Get();
        if (view == nullptr || &fan->GetChild(first + i) != &view->CardRect()) {
            return false;
        }
    }
    return true;
}

void DrawCardStackView::OnClickDraw() {
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->DrawCard();
    }
    // The sound plays whether or not a card was drawn.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayRandomCardDraw();
    }
    // Redraws only after the manager has had its turn, so the fan shows the pile as the draw left
    // it.
    UpdateCards();
    Controller::DrawStack* pile = DrawStack();
    if (pile == nullptr) {
        return;
    }
    Platform::Log::Info(pile->ToString());
    Platform::Log::Info("DrawnCards");
    for (const Controller::Card* card : pile->DrawnCards()) {
        Platform::Log::Info("- " + card->ToString());
    }
    Platform::Log::Info("Cards");
    for (const Controller::Card* card : pile->Cards()) {
        Platform::Log::Info("- " + card->ToString());
    }
}

CardView* DrawCardStackView::GetCardView(const Controller::Card* card) const {
    if (card == nullptr) {
        return nullptr;
    }
    for (const Engine::Ref<View::CardView>& ref : DrawnCards) {
        View::CardView* view = ref.Get();
        // A hidden view still holds the card it showed last, which may lie elsewhere by now.
        if (view != nullptr && view->Object().ActiveSelf() && view->Card() != nullptr &&
            view->Card()->Equals(card)) {
            return view;
        }
    }
    return nullptr;
}

void DrawCardStackView::SetCardAsNext(const Controller::Card* cardToGet) {
    Controller::DrawStack* pile = DrawStack();
    if (pile == nullptr) {
        return;
    }
    if (pile->SetCardAsNext(cardToGet)) {
        // A card fetched from the stock lies face down: it turns as it comes to the front, so that it
        // flies face up like every card of the fan rather than showing its face only once landed.
        if (Controller::Card* next = pile->CardAvailable(); next != nullptr && next->IsFaceDown()) {
            next->Flip();
        }
    }
    // Runs even when the fetch failed. Views are stored and taken anew, so a view pointer held
    // from before may no longer show the same card; look it up again with GetCardView. New views
    // start hidden, hence the redraw that follows.
    SetupDrawStackView();
    UpdateCards();
}

} // namespace Quorvel::View
