/*
 * Shows a foundation with two fixed card views. SetController dresses them and keeps a typed
 * pointer to the stack; UpdateCards then points them at the top card and at a derived card beneath
 * it. UpdateCards does nothing until a foundation has been set and both views exist.
 */
#include "view/AceCardStackView.h"

#include "controller/AceStack.h"
#include "manager/SkinManager.h"
#include "view/CardView.h"

namespace Quorvel::View {

using Quorvel::Model::CardStackType;
using Quorvel::Model::CardValue;

void AceCardStackView::SetController(Controller::CardStack* _cardStack) {
    CardStackView::SetController(_cardStack);
    if (Quorvel::Manager::SkinManager* skins = Quorvel::Manager::SkinManager::Instance()) {
        if (View::CardView* top = CardView.Get()) {
            top->SetCardData(skins->GetCurrentCardData());
            top->SetAlwaysFaceUp();
        }
        if (View::CardView* under = CardViewUnder.Get()) {
            under->SetCardData(skins->GetCurrentCardData());
            under->SetAlwaysFaceUp();
            under->SetDraggable(false);
        }
    }
    // static_cast checks nothing at run time, so the stack's own type has to vouch for the cast.
    if (_cardStack != nullptr && _cardStack->GetCardStackType() == CardStackType::AceStack) {
        aceStack = static_cast<Controller::AceStack*>(_cardStack);
    }
}

void AceCardStackView::UpdateCards() {
    View::CardView* top = CardView.Get();
    View::CardView* under = CardViewUnder.Get();
    if (CardStack() == nullptr || top == nullptr || under == nullptr || aceStack == nullptr) {
        return;
    }
    Controller::Card* topCard = aceStack->BotCard();
    if (topCard == nullptr) {
        top->Object().SetActive(false);
        under->Object().SetActive(false);
        return;
    }
    bool isAce = topCard->CardValue() == CardValue::Ace;
    top->Object().SetActive(true);
    top->SetController(topCard);
    top->SetCurrentCardStackView(this);
    // An Ace never leaves its foundation by a drag.
    top->SetDraggable(!isAce);
    // With a Five on top the Four shows beneath; an Ace or a lone card has nothing under it.
    if (!isAce && aceStack->Cards().size() > 1) {
        cardUnder.emplace(topCard->GetCardValueUnder());
        under->Object().SetActive(true);
        // The view is handed the address of this card, so it lives in a member: a local would be
        // gone once this method returns.
        under->SetController(&*cardUnder);
        under->SetCurrentCardStackView(this);
        under->SetDraggable(false);
    } else {
        under->Object().SetActive(false);
    }
}

void AceCardStackView::ResizeCards(Engine::Vector2 cardSize) {
    if (View::CardView* top = CardView.Get()) {
        if (Engine::LayoutElement* element = top->LayoutElement.Get()) {
            element->SetPreferredWidth(cardSize.X);
            element->SetPreferredHeight(cardSize.Y);
        }
    }
    if (Engine::LayoutElement* element = LayoutElement.Get()) {
        element->SetPreferredWidth(cardSize.X);
        element->SetPreferredHeight(cardSize.Y);
    }
}

} // namespace Quorvel::View
