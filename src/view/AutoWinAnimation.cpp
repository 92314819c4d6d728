/*
 * Waits for a quick series of stores in a game that can be finished, then feeds the remaining
 * cards to the game manager one at a time. OnCardStored counts towards the start and, during the
 * run, clears the wait for a flight. Update paces the run and calls StoreNextCard, which picks a
 * card from the ring of sources, sends it and adjusts the interval. A press leads to FinishAtOnce
 * instead. StopAnimation, Reset, OnDisable and OnDestroy go through releaseLock, so the input lock
 * taken at the start is given back.
 */
#include "view/AutoWinAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controller/Game.h"
#include "controller/ToAceStackMove.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "manager/GameManager.h"
#include "model/CardModel.h"
#include "platform/Log.h"
#include "view/DrawCardStackView.h"
#include "view/MotionStyle.h"

namespace Quorvel::View {

using Controller::Card;

Controller::Game* AutoWinAnimation::currentGame() const {
    Quorvel::Manager::GameManager* manager = Manager.Get();
    return manager != nullptr ? manager->Game() : nullptr;
}

void AutoWinAnimation::OnCardStored() {
    Controller::Game* game = currentGame();
    if (!RunAutoWinAnimation || game == nullptr || !game->CanAutoWin()) {
        return;
    }
    if (animationStarted) {
        waitingForCardAnimation = false;
        return;
    }
    ++CurrentCardStoredBeforeAnimation;
    // Each counted store (re)opens the window in which the next one must come.
    CurrentTimeBetweenStoredCardBeforeAnimation = 0.0f;
    // With the default of 3 the third store starts the run; clearing the count afterwards also
    // closes its time window, which Update would otherwise keep counting.
    if (CurrentCardStoredBeforeAnimation >= CardStoredBeforeStartingAnimation) {
        StartAnimation();
        ResetStoredCardBeforeAnimation();
    }
}

void AutoWinAnimation::StartAnimation() {
    if (!RunAutoWinAnimation || animationStarted) {
        return;
    }
    lastStackStoredIndex = 0;
    waitingForCardAnimation = false;
    animationStarted = true;
    hurried = false;
    runElapsed = 0.0f;
    CurrentTimeBetweenCard = MotionStyle::Calm() ? MotionStyle::CALM_CARD_INTERVAL : MaxTimeBetweenCard;
    // With the default 2 s interval the timer starts at 1.5, so the first card leaves after about
    // half a second.
    CurrentTimer = FIRST_CARD_HEAD_START * CurrentTimeBetweenCard;
    if (Quorvel::Manager::GameManager* manager = Manager.Get(); manager != nullptr && !holdsLock) {
        manager->Lock();
        holdsLock = true;
    }
}

void AutoWinAnimation::Reset() {
    releaseLock();
    ResetAnimations();
    ResetStoredCardBeforeAnimation();
}

void AutoWinAnimation::Update() {
    if (!RunAutoWinAnimation) {
        return;
    }
    const float deltaTime = DeltaTime();
    // The exact comparison with -1 works because that value is assigned as it stands, while an
    // open window starts at 0 and grows.
    if (CurrentTimeBetweenStoredCardBeforeAnimation != -1.0f || animationStarted) {
        GetScene().RequestNextFrame(); // the timers below count frame steps
    }
    if (CurrentTimeBetweenStoredCardBeforeAnimation != -1.0f) {
        CurrentTimeBetweenStoredCardBeforeAnimation += deltaTime;
        if (CurrentTimeBetweenStoredCardBeforeAnimation >= TimerBetweenStoredCardBeforeStartingAnimation) {
            ResetStoredCardBeforeAnimation();
        }
    }
    if (!animationStarted) {
        return;
    }
    runElapsed += deltaTime;
    const auto& samples = GetScene().GetInput().Samples();
    // Only a new press counts: the release that ends the player's own last drag does not hurry the
    // run.
    if (std::any_of(samples.begin(), samples.end(), [](const Engine::PointerSample& sample) {
            return sample.What == Engine::PointerSample::Phase::Down;
        })) {
        hurried = true;
    }
    if (hurried && !waitingForCardAnimation) {
        FinishAtOnce();
        return;
    }
    CurrentTimer += deltaTime;
    // A card that never reports its arrival holds the run up for twice the longest interval at most.
    bool mayGo = !waitingForCardAnimation || CurrentTimer > 2.0f * MaxTimeBetweenCard;
    if (CurrentTimer >= CurrentTimeBetweenCard && mayGo) {
        StoreNextCard();
        CurrentTimer = 0.0f;
    }
}

void AutoWinAnimation::OnDisable() {
    if (animationStarted) {
        StopAnimation();
    }
    releaseLock();
}

void AutoWinAnimation::OnDestroy() {
    releaseLock();
}

void AutoWinAnimation::StoreNextCard() {
    Controller::Game* game = currentGame();
    // Checked before a source is searched, so a game already won ends the run here and gives the
    // lock back.
    if (game != nullptr && game->IsWon()) {
        StopAnimation();
        return;
    }
    Card* card = GetNextCardToPlay();
    if (card == nullptr) {
        Platform::Log::Info(
            "AutoWinAnimation.StoreNextCard - GetNextCardToPlay returned null. lastStackStoredIndex : " +
            std::to_string(lastStackStoredIndex));
        return;
    }
    Quorvel::Manager::GameManager* manager = Manager.Get();
    // GetNextCardToPlay has already moved the index past the source it used, so 1 means the card
    // came from source 0, the draw pile.
    if (lastStackStoredIndex == 1 && manager != nullptr) {
        if (DrawCardStackView* pile = manager->DrawCardStackView.Get()) {
            pile->SetCardAsNext(card);
        }
    }
    // The refresh follows SetCardAsNext, so the views are brought up to date with the chosen pile
    // card before it is sent.
    if (manager != nullptr) {
        manager->UpdateCardStackView();
    }
    Platform::Log::Info("AutoWinAnimation.StoreNextCard - NextCard : " + card->ToString());
    // Once the run has reached its steady pace, what is left of its time is shared by the cards
    // still to go (the brisk start keeps its pacing); the flight fits in its share, or the next
    // card would wait for it.
    const bool steady = CurrentTimeBetweenCard <= MinTimeBetweenCard + 1e-4f;
    // With 10 s left and 40 cards to go the share is 0.25 s. A run past its bound gets 0, and no
    // bound gives a value too large to win any std::min below. The count is raised to at least 1
    // to keep the division valid.
    const float share = MaxRunSeconds <= 0.0f ? std::numeric_limits<float>::max()
                                              : std::max(0.0f, MaxRunSeconds - runElapsed) /
                                                    static_cast<float>(std::max(1, CardsLeft()));
    if (manager != nullptr) {
        // At the default 0.25 s flight, a share of 0.1 gives a flight of 0.1 s and a share of 0.02
        // is raised to 0.05 s.
        manager->AutoPlayCard(card,
                              steady ? std::min(TravelAnimationDuration, std::max(share, MIN_FLIGHT_SECONDS))
                                     : TravelAnimationDuration);
    }
    waitingForCardAnimation = true;
    CurrentTimer = 0.0f;
    // Steps towards the minimum without passing it: the defaults give 2.0, 1.7, 1.4, 1.1, 0.8, 0.5
    // and then 0.25, because the last gap is smaller than a step. A positive gap occurs when the
    // share has pushed the interval below the minimum.
    float gap = MinTimeBetweenCard - CurrentTimeBetweenCard;
    if (std::fabs(gap) <= TimeBetweenCardAccelleration) {
        CurrentTimeBetweenCard = MinTimeBetweenCard;
    } else {
        CurrentTimeBetweenCard += gap > 0.0f ? TimeBetweenCardAccelleration : -TimeBetweenCardAccelleration;
    }
    if (MotionStyle::Calm()) {
        CurrentTimeBetweenCard = std::min(CurrentTimeBetweenCard, MotionStyle::CALM_CARD_INTERVAL);
    }
    // The share can pull the interval below the minimum, and that still counts as steady; the next
    // card steps it up again before this cap is applied afresh.
    if (CurrentTimeBetweenCard <= MinTimeBetweenCard + 1e-4f) {
        CurrentTimeBetweenCard = std::min(CurrentTimeBetweenCard, share);
    }
}

int AutoWinAnimation::CardsLeft() const {
    const Controller::Game* game = currentGame();
    if (game == nullptr) {
        return 0;
    }
    int home = 0;
    for (const Controller::AceStack* foundation : game->AceStacks()) {
        home += static_cast<int>(foundation->Cards().size());
    }
    // A deck of 52 with 40 cards home leaves 12. Without a game the result is 0, which keeps the
    // loop in FinishAtOnce from running.
    return static_cast<int>(game->Deck().Cards().size()) - home;
}

void AutoWinAnimation::FinishAtOnce() {
    Platform::Log::Info("AutoWinAnimation.FinishAtOnce - a press hurries the run");
    Quorvel::Manager::GameManager* manager = Manager.Get();
    // Bounded by the deck: each pass stores one card or stops.
    for (int left = CardsLeft(); manager != nullptr && left > 0; --left) {
        // Looked up again on each pass, because the move of the pass before may have ended or
        // replaced the game.
        Controller::Game* game = currentGame();
        if (game == nullptr || game->IsWon()) {
            break;
        }
        Card* card = GetNextCardToPlay();
        if (card == nullptr) {
            break;
        }
        if (lastStackStoredIndex == 1) {
            if (DrawCardStackView* pile = manager->DrawCardStackView.Get()) {
                pile->SetCardAsNext(card);
            }
        }
        // The win's handler may drop this game: nothing of it is touched after the move.
        if (!manager->PerformMove(game->DetermineAutoMove(card))) {
            break;
        }
    }
    if (manager != nullptr) {
        manager->UpdateCardStackView();
    }
    // This may be the second stop, after GetNextCardToPlay found nothing; repeating it is
    // harmless, as the state is already reset and the lock released.
    StopAnimation();
}

// Tries each source once, beginning after the one used last, so that the cards come from the piles
// in turn. If no source has a card for a foundation, it stops the run itself before returning
// null; callers need only leave.
Card* AutoWinAnimation::GetNextCardToPlay() {
    Controller::Game* game = currentGame();
    for (int i = 0; i < SOURCE_COUNT; ++i) {
        int index = lastStackStoredIndex + i;
        Platform::Log::Info("AutoWinAnimation.GetNextCardToPlay - i : " + std::to_string(i) +
                            ", index : " + std::to_string(index));
        // Starting at 6, the fourth try gives 9, which wraps to 1.
        if (index > SOURCE_COUNT - 1) {
            index -= SOURCE_COUNT;
        }
        Card* card = nullptr;
        if (game != nullptr) {
            // Source 3 is BotStacks()[2], since 0 is taken by the draw pile; the size check skips
            // a source without a column.
            if (index == 0) {
                card = GetCardToPlayByTheDrawStack();
            } else if (static_cast<std::size_t>(index) <= game->BotStacks().size()) {
                Card* bottom = game->BotStacks()[static_cast<std::size_t>(index - 1)]->BotCard();
                card = goesToFoundation(bottom) ? bottom : nullptr;
            }
        }
        if (card != nullptr) {
            lastStackStoredIndex = index == SOURCE_COUNT - 1 ? 0 : index + 1;
            Platform::Log::Info(
                "AutoWinAnimation.GetNextCardToPlay - Card to play : " + Model::ToString(card->CardValue()) +
                " " + Model::ToString(card->CardColor()) +
                ", lastStackIndex : " + std::to_string(lastStackStoredIndex));
            return card;
        }
    }
    Platform::Log::Info("AutoWinAnimation.GetNextCardToPlay - Fail to find the next card to play");
    StopAnimation();
    return nullptr;
}

// Searches the whole pile, drawn cards first, then those to be played, then those played, and
// returns the first that fits. The card may lie anywhere in the pile, which is why the callers
// pass it to SetCardAsNext before moving it.
Card* AutoWinAnimation::GetCardToPlayByTheDrawStack() const {
    Controller::Game* game = currentGame();
    Controller::DrawStack* pile = game != nullptr ? game->DrawStack() : nullptr;
    if (pile == nullptr) {
        return nullptr;
    }
    for (const std::vector<Card*>* list :
         {&pile->DrawnCards(), &pile->CardsToBePlayed(), &pile->CardsPlayed()}) {
        for (Card* card : *list) {
            if (goesToFoundation(card)) {
                return card;
            }
        }
    }
    return nullptr;
}

bool AutoWinAnimation::goesToFoundation(Card* card) const {
    Controller::Game* game = currentGame();
    if (card == nullptr || game == nullptr) {
        return false;
    }
    // Asks the rules for the card's automatic move and discards it unplayed. A card whose move
    // leads elsewhere, such as to another column, is refused, so the run does not shuffle cards
    // about.
    std::unique_ptr<Controller::PlayerMove> move = game->DetermineAutoMove(card);
    return move != nullptr && move->Kind() == Quorvel::Model::PlayerMoveKind::ToAceStack;
}

void AutoWinAnimation::StopAnimation() {
    releaseLock();
    ResetAnimations();
    ResetStoredCardBeforeAnimation();
}

// hurried and runElapsed are left alone; StartAnimation clears them, so Hurried() can stay true
// after a run has ended.
void AutoWinAnimation::ResetAnimations() {
    animationStarted = false;
    waitingForCardAnimation = false;
    lastStackStoredIndex = 0;
    CurrentTimeBetweenCard = MaxTimeBetweenCard;
    CurrentTimer = 0.0f;
}

void AutoWinAnimation::ResetStoredCardBeforeAnimation() {
    CurrentCardStoredBeforeAnimation = 0;
    CurrentTimeBetweenStoredCardBeforeAnimation = -1.0f;
}

// The flag makes repeated calls harmless: OnDisable may come here twice and OnDestroy once more,
// yet Unlock is called at most once for each Lock.
void AutoWinAnimation::releaseLock() {
    if (!holdsLock) {
        return;
    }
    // Cleared before Unlock, so that a call coming back here from it would find nothing left to
    // release.
    holdsLock = false;
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->Unlock();
    }
}

} // namespace Quorvel::View
