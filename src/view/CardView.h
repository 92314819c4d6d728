#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "pool/IPoolableObject.h"

namespace Quorvel::Controller {
class Card;
class PlayerMove;
} // namespace Quorvel::Controller

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

class BotCardStackView;
class CardStackView;

// One card on the board: a back and a front picture whose widths turn the card over, a clear
// button over it that plays the card when tapped, and a vertical container that carries the cards
// dragged or flown along with it. Card views come from the card-view pool (columns, draw pile) or
// are fixed parts of a foundation.
//
// The view shows a Card of the current game; it never owns it. A skin is given (SetCardData) before
// a card is bound (SetController).
class CardView final : public Engine::Behaviour,
                       public IPoolableObject,
                       public Engine::IDragHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IEndDragHandler {
public:
    static constexpr float DEFAULT_FLIP_ANIMATION_TIME = 0.2f;
    static constexpr int DEFAULT_SPACING_WHEN_DRAGGING = 16;
    // Delay of the second sizing pass of UpdateRatio, in seconds.
    static constexpr float UPDATE_RATIO_DELAY = 0.025f;
    // A refused drop slides back to its stack in this time instead of jumping.
    static constexpr float SLIDE_HOME_SECONDS = 0.15f;

    // --- set on the card template
    Engine::Ref<Engine::Image> FrontImage;
    Engine::Ref<Engine::Image> BackImage;
    Engine::Ref<Engine::Button> AutoMoveButton;
    // The card's outermost rectangle, the one stack views place and flights move: the view's own.
    Engine::Ref<Engine::RectTransform> RootTransform;
    Engine::Ref<Engine::LayoutElement> LayoutElement;
    // Holds the cards carried along with this one.
    Engine::Ref<Engine::VerticalLayoutGroup> CardStackLayout;

    // --- settings
    // Seconds of one full turn between face and back (0.1 to 1.0).
    float FlipAnimationTime = DEFAULT_FLIP_ANIMATION_TIME;
    // Pixels from the top of this card to the first carried card, and between carried cards (0 to 150).
    int SpacingWhenDragging = DEFAULT_SPACING_WHEN_DRAGGING;
    // Scale of a held card (and of the cards it carries), so that it reads as picked up.
    float DragLiftScale = 1.0f;

    // --- state
    Controller::Card* Card() const { return cardController; }
    void SetCard(Controller::Card* card) { cardController = card; }
    const std::shared_ptr<const Quorvel::Data::CardData>& CardData() const { return cardData; }
    bool AlwaysFaceUp() const { return alwaysFaceUp; }
    CardStackView* CurrentCardStackView() const;
    void SetCurrentCardStackView(CardStackView* view);
    bool Draggable() const { return draggable; }
    // 0 shows the face at full width, 1 the back.
    float FlipRatio() const { return flipRatio; }
    bool IsDragged() const { return isDragged; }
    const std::vector<Engine::Ref<CardView>>& DraggedCards() const { return draggedCards; }
    // The view's own rectangle.
    Engine::RectTransform& CardRect() { return Transform(); }
    // RootTransform, or the view's own rectangle when the template leaves it unset.
    Engine::RectTransform& RootRect();

    // Takes the skin when it has its fronts; otherwise the skin stays as it was.
    void SetCardData(std::shared_ptr<const Quorvel::Data::CardData> newCardData);
    // Binds the card (nothing for none): pictures, starting turn state, button state.
    void SetController(Controller::Card* card);
    void SetAlwaysFaceUp() { alwaysFaceUp = true; }
    void SetDraggable(bool value) { draggable = value; }
    // Sizes the card and its carry container now and once more UPDATE_RATIO_DELAY seconds later.
    void UpdateRatio();
    // The tap: asks the game manager to play this card, unless input is locked; a card that has
    // no move shakes instead.
    void OnCardCliked();
    // A short shake of the pictures: "this card cannot go anywhere".
    void Shake();

    // Gathers the cards lying on this one in column view `bcsv` into the carry group.
    void ParentCardBotStackMove(BotCardStackView& bcsv);
    // Puts this card and its carry group back under their stack views and empties the group.
    void EndDragParenting();
    // Ends a drag in progress without a move and puts the card and its carry group back under
    // their stack views; the game manager calls it before it drops a game.
    void ReturnToStackView();

    // --- IPoolableObject
    void OnInstantiatedInPool() override {}
    void OnGetFromPool() override {}
    void OnStoreToPool() override;
    bool CheckIntegrity() override { return true; }
    bool IsReset() const override { return isReset; }
    void SetIsReset(bool value) override { isReset = value; }
    Engine::SceneObject* sceneObjectRef() const override { return &Object(); }
    Engine::Ref<::ObjectPool> GetObjectPool() const override { return objectPool; }
    void SetObjectPool(Engine::Ref<::ObjectPool> pool) override { objectPool = pool; }

    // --- drag and drop
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    // A card put back in its stack (a column, with the cards lying on it; the fan; a foundation)
    // flies there from the screen point it was let go at or shown at before an undo.
    void SlideHomeFrom(Engine::Vector2 letGo, float seconds = SLIDE_HOME_SECONDS, bool locksInput = true);

protected:
    // Registers "UpdateRatioLater".
    void Awake() override;
    // Binds the tap to the button, as its only listener.
    void Start() override;
    // Always-face-up views show their face at full width.
    void OnEnable() override;
    // The turning step.
    void Update() override;
    // A drag cut short by hiding the view loses its end event: forget it.
    void OnDisable() override;

private:
    // The game manager of the board the card lies on: its stack view's; none before it has one.
    Quorvel::Manager::GameManager* BoardManager() const;
    void UpdateImages();
    void UpdateFlipState();
    void SetAnimationFlipRatio();
    void UpdateRatioLater();
    void ShowAlwaysFaceUp();
    void BindTap();
    std::shared_ptr<const Engine::Picture> GetFrontSprite(const Controller::Card& card) const;
    CardStackView* GetTargetedStackView(Engine::Vector2 screenPosition) const;
    std::unique_ptr<Controller::PlayerMove> GetMoveFromDrag(CardStackView& targetStackView) const;
    // Lights up the foundations and columns that would take the held cards, or puts them out.
    void ShowDropTargets(bool shown);
    void EndLift();

    float flipRatio = 0.0f;
    Controller::Card* cardController = nullptr;
    std::shared_ptr<const Quorvel::Data::CardData> cardData;
    bool alwaysFaceUp = false;
    Engine::Ref<CardStackView> currentCardStackView;
    bool isDragged = false;
    bool draggable = false;
    std::vector<Engine::Ref<CardView>> draggedCards;
    Engine::Vector2 dragOffset;
    bool dragAutoMoveInteractableState = false;
    bool showsDropTargets = false;
    // The game the drag began in; a drop into another game makes no move.
    std::uint64_t dragGameGeneration = 0;
    bool isReset = false;
    Engine::Ref<::ObjectPool> objectPool;
};

} // namespace Quorvel::View
