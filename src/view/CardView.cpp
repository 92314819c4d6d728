/*
 * Shows one card and turns taps and drags on it into moves. Binding a card sets the pictures, the
 * side shown and whether it can be tapped; each frame then carries on the turn from one side to
 * the other. A drag lifts the card, with the cards lying on it, into the manager's layer. Its end
 * works out a move, puts the views back under their stack views, has the manager perform the move
 * and redraws the board, with a slide home if it was refused. The manager is reached through the
 * current stack view, so a view without one ignores taps and drags.
 */
#include "view/CardView.h"

#include <algorithm>
#include <cmath>

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/Card.h"
#include "controller/DrawStack.h"
#include "controller/Game.h"
#include "controller/RuleSet.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "manager/GameManager.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardShake.h"
#include "view/CardTravelAnimation.h"
#include "view/DrawCardStackView.h"

namespace Quorvel::View {

using Manager::GameManager;
using Quorvel::Model::CardStackType;

namespace {

// Awake registers the delayed call under this name and UpdateRatio invokes it by the same name, so
// both must use this constant.
constexpr char UPDATE_RATIO_LATER[] = "UpdateRatioLater";

bool liesIn(const Controller::Card* card, CardStackType type) {
    return card != nullptr && card->CardStack() != nullptr && card->CardStack()->GetCardStackType() == type;
}

} // namespace

CardStackView* CardView::CurrentCardStackView() const {
    return currentCardStackView.Get();
}

GameManager* CardView::BoardManager() const {
    const CardStackView* home = currentCardStackView.Get();
    return home != nullptr ? home->Manager.Get() : nullptr;
}

void CardView::SetCurrentCardStackView(CardStackView* view) {
    currentCardStackView = Engine::Ref<CardStackView>(view);
}

Engine::RectTransform& CardView::RootRect() {
    Engine::RectTransform* root = RootTransform.Get();
    return root != nullptr ? *root : CardRect();
}

// A skin without card fronts is ignored and the previous one stays. Nothing is redrawn here: the
// new pictures appear with the next UpdateImages, which SetController runs.
void CardView::SetCardData(std::shared_ptr<const Quorvel::Data::CardData> newCardData) {
    if (newCardData != nullptr && newCardData->CardFronts != nullptr) {
        cardData = std::move(newCardData);
    }
}

void CardView::SetController(Controller::Card* card) {
    if (card == nullptr) {
        return;
    }
    cardController = card;
    UpdateImages();
    UpdateFlipState();
}

void CardView::UpdateImages() {
    if (cardData == nullptr) {
        return;
    }
    if (Engine::Image* back = BackImage.Get()) {
        back->SetPicture(cardData->CardBack);
    }
    if (Engine::Image* front = FrontImage.Get(); front != nullptr && cardController != nullptr) {
        front->SetPicture(GetFrontSprite(*cardController));
    }
}

std::shared_ptr<const Engine::Picture> CardView::GetFrontSprite(const Controller::Card& card) const {
    if (cardData == nullptr || cardData->CardFronts == nullptr) {
        return nullptr;
    }
    return cardData->CardFronts->GetFront(card.CardColor(), card.CardValue());
}

void CardView::UpdateFlipState() {
    if (cardController == nullptr) {
        return;
    }
    // flipRatio is the share of the back that shows: 0 is all front, 1 is all back. A card just
    // turned up starts at 1 and Update brings it down to 0; one not just turned starts at its end
    // value.
    bool showsFace = !cardController->IsFaceDown() || alwaysFaceUp;
    if (cardController->WasFlip) {
        // The turn is to be seen: start from the other side.
        flipRatio = showsFace ? 1.0f : 0.0f;
    } else {
        flipRatio = showsFace ? 0.0f : 1.0f;
    }
    cardController->WasFlip = false;
    SetAnimationFlipRatio();
    if (Engine::Button* button = AutoMoveButton.Get()) {
        bool interactable = showsFace;
        // In the draw stack a face-up card is not enough: only the card the pile offers can be
        // tapped, and a pile offering none leaves its cards untappable.
        if (liesIn(cardController, CardStackType::DrawStack)) {
            const auto* pile = static_cast<const Controller::DrawStack*>(cardController->CardStack());
            interactable = pile->CardAvailable() != nullptr && pile->CardAvailable()->Equals(cardController);
        }
        button->SetInteractable(interactable);
    }
}

void CardView::SetAnimationFlipRatio() {
    Engine::Image* back = BackImage.Get();
    Engine::Image* front = FrontImage.Get();
    if (back == nullptr || front == nullptr) {
        return;
    }
    float w = CardRect().Width();
    float r = std::clamp(flipRatio, 0.0f, 1.0f);
    // The two pictures share the card's width: 100 wide at a ratio of 0.25 gives the back 25 and
    // the front 75.
    back->Transform().SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, w * r);
    front->Transform().SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, w * (1.0f - r));
}

void CardView::ShowAlwaysFaceUp() {
    Engine::Image* back = BackImage.Get();
    Engine::Image* front = FrontImage.Get();
    if (back == nullptr || front == nullptr) {
        return;
    }
    back->Transform().SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, 0.0f);
    front->Transform().SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, CardRect().Width());
}

void CardView::UpdateRatio() {
    // Runs at once, so the height is set in this frame, and once more after the delay. Either run
    // does nothing if the view has no manager or layout element at that moment.
    UpdateRatioLater();
    Invoke(UPDATE_RATIO_LATER, UPDATE_RATIO_DELAY);
}

void CardView::UpdateRatioLater() {
    Engine::LayoutElement* element = LayoutElement.Get();
    GameManager* manager = BoardManager();
    if (element == nullptr || manager == nullptr) {
        return;
    }
    float h = manager->CardSize().Y;
    element->SetPreferredHeight(h);
    if (Engine::VerticalLayoutGroup* carry = CardStackLayout.Get()) {
        auto spacing = static_cast<float>(SpacingWhenDragging);
        // A card 160 high with 20 as the spacing gives -140, so each carried card covers all but
        // 20 of the one before it.
        carry->SetSpacing(spacing - h);
        carry->SetPadding({0.0f, 0.0f, spacing, 0.0f});
    }
}

void CardView::OnCardCliked() {
    GameManager* manager = BoardManager();
    if (manager != nullptr && !manager->IsLocked()) {
        manager->AutoPlayCard(cardController);
        // No flight means no move: answer the tap all the same.
        if (Object().GetComponent<CardTravelAnimation>() == nullptr) {
            Shake();
        }
    }
}

void CardView::Shake() {
    CardShake* shake = Object().GetComponent<CardShake>();
    // A shake still on the object is used again, and Restart takes it back to the resting place,
    // so quick taps do not pile up components.
    if (shake == nullptr) {
        shake = &Object().AddComponent<CardShake>();
        shake->Pictures = {
            Engine::Ref<Engine::RectTransform>(FrontImage ? &FrontImage->Transform() : nullptr),
            Engine::Ref<Engine::RectTransform>(BackImage ? &BackImage->Transform() : nullptr)};
    }
    shake->Restart();
}

void CardView::BindTap() {
    if (Engine::Button* button = AutoMoveButton.Get()) {
        // Awake and Start both bind; without clearing first, one tap would run the handler twice.
        // Any other listener on this button is removed as well.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self = Engine::Ref<CardView>(this)] {
            if (self) {
                self->OnCardCliked();
            }
        });
    }
}

void CardView::Awake() {
    RegisterOperation(UPDATE_RATIO_LATER, [this] { UpdateRatioLater(); });
    // Also here, so that a view handed out in this frame answers a tap in the next one.
    BindTap();
}

void CardView::Start() {
    BindTap();
}

void CardView::OnEnable() {
    if (alwaysFaceUp) {
        ShowAlwaysFaceUp();
    }
}

void CardView::Update() {
    if (cardController == nullptr) {
        return;
    }
    if (alwaysFaceUp) {
        ShowAlwaysFaceUp();
        return;
    }
    // A flip time of 0.2 s at 0.02 s a frame moves the ratio by 0.1, so a full turn takes 10
    // frames. A time of zero or less finishes it in one frame and avoids the division.
    float step = FlipAnimationTime > 0.0f ? DeltaTime() / FlipAnimationTime : 1.0f;
    flipRatio += cardController->IsFaceDown() ? step : -step;
    flipRatio = std::clamp(flipRatio, 0.0f, 1.0f);
    SetAnimationFlipRatio();
}

void CardView::OnDisable() {
    // Hidden views get no end-drag event: without this the view would refuse every later drag.
    if (isDragged) {
        isDragged = false;
        if (Engine::Button* button = AutoMoveButton.Get()) {
            button->SetInteractable(dragAutoMoveInteractableState);
        }
    }
    EndLift();
    ShowDropTargets(false);
}

void CardView::OnStoreToPool() {
    // Everything tied to the old card and stack goes, so that the next owner starts from an
    // unbound view; it stays undraggable until SetDraggable is called.
    isDragged = false;
    currentCardStackView.Reset();
    cardController = nullptr;
    cardData.reset();
    alwaysFaceUp = false;
    draggedCards.clear();
    draggable = false;
}

// --- carrying

void CardView::ParentCardBotStackMove(BotCardStackView& bcsv) {
    Controller::BotStack* column = bcsv.BotStack();
    Engine::VerticalLayoutGroup* carry = CardStackLayout.Get();
    if (column == nullptr || cardController == nullptr || carry == nullptr) {
        return;
    }
    const std::vector<Controller::Card*>& cards = column->Cards();
    auto it = std::find_if(cards.begin(), cards.end(),
                           [this](const Controller::Card* c) { return cardController->Equals(c); });
    if (it == cards.end()) {
        return;
    }
    // Starts one past this card: in a column of A, B, C, D with the drag on B, only C and D are
    // carried. The loop keeps column order, so each new view goes last under the carry layout.
    for (++it; it != cards.end(); ++it) {
        CardView* view = bcsv.GetCardView(*it);
        if (view == nullptr || view == this ||
            std::find(draggedCards.begin(), draggedCards.end(), view) != draggedCards.end()) {
            continue;
        }
        draggedCards.emplace_back(view);
        view->RootRect().SetParent(&carry->Transform(), true);
        view->RootRect().SetAsLastSibling();
    }
}

void CardView::EndDragParenting() {
    if (cardController != nullptr && cardController->CardStack() != nullptr) {
        CardStackView* home = CurrentCardStackView();
        // Chosen by the stack the card lies in now in the rules, so this has to run before a move
        // changes that stack; the parent itself comes from the view's current stack view.
        switch (cardController->CardStack()->GetCardStackType()) {
        case CardStackType::AceStack:
            if (home != nullptr) {
                RootRect().SetParent(&home->RT(), true);
                RootRect().SetAsLastSibling();
            }
            break;
        case CardStackType::BotStack:
            if (home != nullptr) {
                RootRect().SetParent(&home->RT(), true);
                RootRect().SetAsLastSibling();
            }
            for (const Engine::Ref<CardView>& ref : draggedCards) {
                CardView* carried = ref.Get();
                // Each carried view goes back under its own stack view, in the order it was picked
                // up, so the last card ends as the last sibling.
                CardStackView* carriedHome = carried != nullptr ? carried->CurrentCardStackView() : nullptr;
                if (carriedHome != nullptr) {
                    carried->RootRect().SetParent(&carriedHome->RT(), true);
                    carried->RootRect().SetAsLastSibling();
                }
            }
            break;
        case CardStackType::DrawStack:
            if (auto* pile = dynamic_cast<DrawCardStackView*>(home); pile != nullptr && pile->DrawnCardRT) {
                RootRect().SetParent(pile->DrawnCardRT.Get(), true);
                RootRect().SetAsFirstSibling();
            }
            break;
        }
    }
    draggedCards.clear();
}

void CardView::ReturnToStackView() {
    if (isDragged) {
        isDragged = false;
        if (Engine::Button* button = AutoMoveButton.Get()) {
            button->SetInteractable(dragAutoMoveInteractableState);
        }
    }
    EndLift();
    ShowDropTargets(false);
    EndDragParenting();
}

void CardView::EndLift() {
    RootRect().SetLocalScale({1.0f, 1.0f});
}

void CardView::ShowDropTargets(bool shown) {
    if (!shown && !showsDropTargets) {
        return;
    }
    showsDropTargets = shown;
    GameManager* manager = BoardManager();
    if (manager == nullptr) {
        return;
    }
    auto show = [&](CardStackView* view) {
        if (view != nullptr) {
            // A stack lights up only if a drop there would yield a move now, judged by the same
            // function as the drop itself. When hiding, the && stops before any move is built.
            view->ShowDropHighlight(shown && GetMoveFromDrag(*view) != nullptr);
        }
    };
    for (const auto& ref : manager->AceCardStackViews) {
        show(ref.Get());
    }
    for (const auto& ref : manager->BotCardStackViews) {
        show(ref.Get());
    }
}

// --- drag and drop

void CardView::OnBeginDrag(const Engine::PointerEventData& event) {
    GameManager* manager = BoardManager();
    // One card at a time: a second finger does not pick up another card.
    if (isDragged || !draggable || manager == nullptr || manager->IsLocked() || manager->IsCardHeld()) {
        return;
    }
    isDragged = true;
    manager->SetHeldCard(this);
    dragGameGeneration = manager->GameGeneration();
    if (Engine::Button* button = AutoMoveButton.Get()) {
        // Lifting the finger over the card must not count as a tap.
        dragAutoMoveInteractableState = button->Interactable();
        button->SetInteractable(false);
    }
    draggedCards.clear();
    Engine::RectTransform& root = RootRect();
    Engine::Vector2 grab;
    // The grab point is taken in the card's own coordinates before the card changes parent and
    // scale. OnDrag subtracts it, so that the card does not jump to put its origin under the
    // finger.
    if (Engine::RectUtility::ScreenPointToLocalPointInRectangle(root, event.Position, grab)) {
        dragOffset = grab;
    }
    if (Engine::RectTransform* layer = manager->DraggedCardRect.Get()) {
        root.SetParent(layer, true);
    }
    if (liesIn(cardController, CardStackType::BotStack)) {
        if (auto* column = dynamic_cast<BotCardStackView*>(CurrentCardStackView())) {
            ParentCardBotStackMove(*column);
        }
    }
    root.SetLocalScale({DragLiftScale, DragLiftScale});
    ShowDropTargets(true);
}

void CardView::OnDrag(const Engine::PointerEventData& event) {
    if (!isDragged) {
        return;
    }
    Engine::RectTransform& root = RootRect();
    Engine::RectTransform* layer = root.Parent();
    Engine::Vector2 local;
    if (layer != nullptr &&
        Engine::RectUtility::ScreenPointToLocalPointInRectangle(*layer, event.Position, local)) {
        // With the finger at (300, 200) in the layer and the card gripped at (10, -15), the card
        // goes to (290, 215).
        root.SetLocalPosition(local - dragOffset);
    }
}

void CardView::OnEndDrag(const Engine::PointerEventData& event) {
    if (!isDragged) {
        return;
    }
    GameManager* manager = BoardManager();
    ShowDropTargets(false);
    EndLift();
    std::unique_ptr<Controller::PlayerMove> move;
    // A cancelled drag (the window lost the focus) drops nowhere: the cards go back.
    CardStackView* target = event.Cancelled ? nullptr : GetTargetedStackView(event.Position);
    if (target != nullptr) {
        // A drag that outlived its game makes no move on the next one.
        if (manager != nullptr && manager->GameGeneration() == dragGameGeneration) {
            move = GetMoveFromDrag(*target);
        }
    }
    // Measured while the card is still where it was let go: the next call gives it back to its
    // stack view, and a slide home needs the old point as its start.
    const Engine::Vector2 letGo = Engine::RectUtility::WorldToScreenPoint(RootRect().Position());
    EndDragParenting();
    // The card is down before the move is made: what the move sets off (a win, the finishing run)
    // finds no card held.
    isDragged = false;
    // The move is passed on only if there is one and a manager to take it. No target, a move the
    // rules forbid and a PerformMove that returns false all count as refused.
    const bool refused = move == nullptr || manager == nullptr || !manager->PerformMove(std::move(move));
    if (manager != nullptr) {
        manager->UpdateCardStackView();
    }
    if (refused) {
        SlideHomeFrom(letGo);
    }
    if (Engine::Button* button = AutoMoveButton.Get()) {
        button->SetInteractable(dragAutoMoveInteractableState);
    }
}

void CardView::SlideHomeFrom(Engine::Vector2 letGo, float seconds, bool locksInput) {
    CardStackView* home = CurrentCardStackView();
    GameManager* manager = BoardManager();
    if (home == nullptr || manager == nullptr || !manager->DraggedCardRect) {
        return;
    }
    // The layout would otherwise run later, and the home point would be read before the card has
    // taken its place in the stack.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(home->RT());
    const Engine::Vector2 homePoint = Engine::RectUtility::WorldToScreenPoint(RootRect().Position());
    // Less than one pixel away on both axes is already home: (0.4, 0.9) starts no flight, (0.4, 3)
    // does.
    if (std::fabs(homePoint.X - letGo.X) < 1.0f && std::fabs(homePoint.Y - letGo.Y) < 1.0f) {
        return;
    }
    auto& slide = Object().AddComponent<CardTravelAnimation>();
    slide.AnimationEase = EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f});
    // Set before SetPath, which takes the moving-cards layer from the manager. The duration and
    // the lock setting are read by StartAnimation, so they too must be in place before it.
    slide.Manager = manager;
    slide.Duration = seconds;
    slide.LocksInput = locksInput;
    slide.SetPath(home, letGo, homePoint);
    slide.LaysOutHomeAtEnd = true;
    slide.StartAnimation();
}

CardStackView* CardView::GetTargetedStackView(Engine::Vector2 screenPosition) const {
    GameManager* manager = BoardManager();
    if (manager == nullptr) {
        return nullptr;
    }
    CardStackView* hit = nullptr;
    for (const auto& ref : manager->AceCardStackViews) {
        AceCardStackView* view = ref.Get();
        if (view != nullptr &&
            Engine::RectUtility::RectangleContainsScreenPoint(view->RT(), screenPosition)) {
            hit = view;
        }
    }
    // Ace stacks win over columns where the two overlap, and among views of one kind the last
    // match in the list is taken, since the loops do not stop at the first.
    if (hit != nullptr) {
        return hit;
    }
    for (const auto& ref : manager->BotCardStackViews) {
        BotCardStackView* view = ref.Get();
        if (view != nullptr &&
            Engine::RectUtility::RectangleContainsScreenPoint(view->RT(), screenPosition)) {
            hit = view;
        }
    }
    return hit;
}

// Builds the move and asks the rule set, but performs nothing, so ShowDropTargets can call it for
// one stack view after another during a drag. Null stands for any refusal.
std::unique_ptr<Controller::PlayerMove> CardView::GetMoveFromDrag(CardStackView& targetStackView) const {
    GameManager* manager = BoardManager();
    Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    Controller::RuleSet* ruleSet = game != nullptr ? game->RuleSet() : nullptr;
    CardStackView* home = CurrentCardStackView();
    Controller::CardStack* origin = home != nullptr ? home->CardStack() : nullptr;
    Controller::CardStack* destination = targetStackView.CardStack();
    // The card must still lie where the drag picked it up.
    if (ruleSet == nullptr || origin == nullptr || destination == nullptr || cardController == nullptr ||
        cardController->CardStack() != origin) {
        return nullptr;
    }
    // Both the view's type and its stack's type must match before the cast. Only this one card is
    // offered to an ace stack, even if others lie on it; the rule set decides.
    if (dynamic_cast<AceCardStackView*>(&targetStackView) != nullptr &&
        destination->GetCardStackType() == CardStackType::AceStack) {
        auto move = std::make_unique<Controller::ToAceStackMove>(
            ruleSet, origin, static_cast<Controller::AceStack*>(destination), cardController);
        if (ruleSet->ToAceStackMoveAllowed(*move)) {
            return move;
        }
        return nullptr;
    }
    if (dynamic_cast<BotCardStackView*>(&targetStackView) != nullptr &&
        destination->GetCardStackType() == CardStackType::BotStack) {
        // The run as the origin holds it now, never as the carried views show it.
        std::vector<Controller::Card*> cards =
            origin->GetCardStackType() == CardStackType::BotStack
                ? static_cast<Controller::BotStack*>(origin)->CardsUnder(cardController)
                : std::vector<Controller::Card*>{cardController};
        auto move = std::make_unique<Controller::ToBotStackMove>(
            ruleSet, origin, static_cast<Controller::BotStack*>(destination), std::move(cards));
        if (ruleSet->ToBotStackMoveAllowed(*move)) {
            return move;
        }
    }
    return nullptr;
}

} // namespace Quorvel::View
