/*
 * Base behaviour shared by stack views: it remembers which stack is shown, switches the drop
 * highlight and hands card views back to their pools.
 */
#include "view/CardStackView.h"

#include "pool/ObjectPool.h"
#include "view/CardView.h"

namespace Quorvel::View {

void CardStackView::SetController(Controller::CardStack* _cardStack) {
    if (_cardStack != nullptr) {
        cardStack = _cardStack;
    }
}

void CardStackView::UpdateCards() {
    ClearCards();
}

void CardStackView::ShowDropHighlight(bool shown) {
    if (Engine::SceneObject* highlight = DropHighlight.Get()) {
        highlight->SetActive(shown);
    }
}

bool CardStackView::DropHighlightShown() const {
    const Engine::SceneObject* highlight = DropHighlight.Get();
    return highlight != nullptr && highlight->ActiveSelf();
}

void CardStackView::ClearCards() {
    for (const Engine::Ref<CardView>& ref : CardViews) {
        if (CardView* view = ref.Get()) {
            if (Engine::Ref<::ObjectPool> pool = view->GetObjectPool()) {
                pool->StorePoolableInstance(view);
            }
        }
    }
    // The list is emptied even when a view is gone or has no pool; such entries are dropped
    // without being stored.
    CardViews.clear();
}

} // namespace Quorvel::View
