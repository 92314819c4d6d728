/*
 * Plays one deal from the start, or from a stored record, up to the win, saving the board after
 * each performed or undone move. The stacks own no cards: they and the moves point into the deck,
 * and the typed lists of foundations and columns point into the one list that owns the stacks, so
 * these must be rebuilt together. A move is built elsewhere or by the automatic-move search, then
 * checked, performed, recorded, timed and saved in that order. A restore runs in a fixed order
 * too: rule set, stacks, moves, then a trial undo and replay that finds which moves the stored
 * board can still take back. The soundness helpers at the top serve the playability test, which a
 * caller uses to tell a usable restored game from a damaged one.
 */
#include "controller/Game.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/GameModelJson.h"
#include "model/ToAceStackMoveModel.h"
#include "model/ToBotStackMoveModel.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardStackType;
using Quorvel::Model::CardValue;

namespace {

bool isDraw(const PlayerMove* move) {
    return move != nullptr && move->Kind() == Quorvel::Model::PlayerMoveKind::Draw;
}

// Ace 1, Two 2, ... King 13.
int rankOf(const Card* card) {
    // Ace needs its own case because the formula starts at Two: a value of 0 gives rank 2 and a
    // value of 11 gives rank 13.
    auto value = static_cast<int>(card->CardValue());
    return value == static_cast<int>(CardValue::Ace) ? 1 : value + 2;
}

// Relies on the two black suits having the values 0 and 1. IsPlayable checks that each card's
// colour lies in 0 to 3 before the column test gets here.
bool isBlack(const Card* card) {
    return static_cast<int>(card->CardColor()) < 2;
}

// One suit upward from the Ace, face up, the suit named by the foundation; no suit while empty.
bool isSoundFoundation(const AceStack& foundation) {
    const std::vector<Card*>& cards = foundation.Cards();
    if (cards.empty()) {
        return foundation.CardColor == CardColor::None;
    }
    // Position fixes rank: the card at index 0 must have rank 1 and the one at index 12 rank 13. A
    // foundation with a gap, a repeat or more than 13 cards therefore fails.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->CardColor() != foundation.CardColor || rankOf(cards[i]) != static_cast<int>(i) + 1 ||
            cards[i]->IsFaceDown()) {
            return false;
        }
    }
    return true;
}

// Face-down cards below, then face-up cards down by one rank in alternating colours, the last face up.
bool isSoundColumn(const BotStack& column) {
    const std::vector<Card*>& cards = column.Cards();
    // Counts the face-down cards at the bottom, which is also the index of the first face-up card.
    // With three face-down and two face-up cards it stops at 3, and the run check below starts at
    // 4, comparing that card with card 3.
    std::size_t firstUp = 0;
    while (firstUp < cards.size() && cards[firstUp]->IsFaceDown()) {
        ++firstUp;
    }
    // A column that has cards must show one. An empty column passes, as both loops have nothing to
    // visit.
    if (!cards.empty() && firstUp == cards.size()) {
        return false;
    }
    for (std::size_t i = firstUp + 1; i < cards.size(); ++i) {
        // Each card is compared with the one before it: a red 6 on a black 7 passes because 6 + 1
        // is 7 and the colours differ. A face-down card above a face-up one ends the check at
        // once.
        if (cards[i]->IsFaceDown() || rankOf(cards[i]) + 1 != rankOf(cards[i - 1]) ||
            isBlack(cards[i]) == isBlack(cards[i - 1])) {
            return false;
        }
    }
    return true;
}

} // namespace

Game::Game(const Quorvel::Model::RuleSetModel& ruleSetModel, std::int32_t seed, std::int32_t handicapLevel) {
    ruleSet = RuleSet::GetRuleSet(ruleSetModel.Type);
    // Four foundations, seven columns and one draw pile make the twelve.
    cardStacks.reserve(12);
    aceStacks.reserve(4);
    botStacks.reserve(7);
    if (ruleSet != nullptr) {
        ruleSet->SetupNewGame(*this, seed);
    } else {
        // ToModel and IsPlayable use the deck without a null check, so a game without rules still
        // gets one.
        deck = std::make_unique<Controller::Deck>();
    }
    HandicapLevel = handicapLevel;
    // Runs after the deal because the swaps work on the dealt board. The play clock is not started
    // here; the first move starts it.
    ApplyHandicapLevel();
    Active = true;
}

// The record is kept for the life of the game, not just for the constructor: restoreStacks reads
// it a second time when the trial replay fails.
Game::Game(Quorvel::Model::GameModel model)
    : deck(std::make_unique<Controller::Deck>()),
      gameModel(std::make_unique<Quorvel::Model::GameModel>(std::move(model))) {
    RestoreGameFromModel();
    Active = true;
}

Game::~Game() = default;

// Takes ownership and files a typed pointer beside it. The raw pointer is read before the move and
// stays valid after it, since only the owning pointer changes place. A second draw pile would
// replace the first in drawStack, so the restore filters duplicates before calling.
void Game::addStack(std::unique_ptr<CardStack> stack) {
    switch (stack->GetCardStackType()) {
    case CardStackType::AceStack:
        aceStacks.push_back(static_cast<AceStack*>(stack.get()));
        break;
    case CardStackType::BotStack:
        botStacks.push_back(static_cast<BotStack*>(stack.get()));
        break;
    case CardStackType::DrawStack:
        drawStack = static_cast<Controller::DrawStack*>(stack.get());
        break;
    }
    cardStacks.push_back(std::move(stack));
}

bool Game::DoMove(std::unique_ptr<PlayerMove> newMove) {
    // Everything that can refuse a move is asked here, before the board, the history or the saved
    // text changes.
    if (newMove == nullptr || !newMove->IsAllowed()) {
        return false;
    }
    newMove->DoMove();
    playerMoves.push_back(std::move(newMove));
    // Must follow the move itself, because the clock asks IsWon to decide whether to stop.
    tickPlayClock();
    if (playerMoves.size() > MAX_KEPT_MOVES) {
        // HISTORY_TRIM moves as a rule; more only for a longer history restored from an older text.
        std::size_t forgotten = playerMoves.size() - (MAX_KEPT_MOVES + 1 - HISTORY_TRIM);
        // At 1001 moves this forgets 1001 - 901 = 100 and keeps 901. A restored history that
        // reaches 1501 loses 600 and also ends at 901, so the next trim is again 100 moves away.
        playerMoves.erase(playerMoves.begin(), playerMoves.begin() + static_cast<std::ptrdiff_t>(forgotten));
        Platform::Log::Warning("Game.DoMove - The undo history is full, its oldest moves are forgotten : " +
                               std::to_string(forgotten));
    }
    // Saved with the winning move: a program ended before the celebration celebrates it next time.
    const bool won = IsWon();
    if (won) {
        celebrationOwed = true;
    }
    SaveGameModel();
    if (won) {
        OnGameWin.Raise();
    }
    return true;
}

// True for no draw as well as for one, so it only tells something once the last move is known to
// be a draw. Draws already forgotten by the history trim are not counted.
bool Game::IsLoneDrawMove() const {
    return std::count_if(playerMoves.begin(), playerMoves.end(),
                         [](const auto& m) { return isDraw(m.get()); }) < 2;
}

void Game::UndoMove() {
    if (playerMoves.empty()) {
        return;
    }
    // With the history draw, column move, draw there are two draws, and the last one is undone as
    // usual. With column move, draw the draw stays and the column move is undone in its place.
    if (!isDraw(playerMoves.back().get()) || !IsLoneDrawMove()) {
        playerMoves.back()->UndoMove();
        playerMoves.pop_back();
    } else {
        Platform::Log::Info("Game.UndoMove - Undo Lone DrawMove, don't undo it !");
        // The only draw is the last move here, so the match, if there is one, is the move right
        // before it.
        auto it = std::find_if(playerMoves.rbegin(), playerMoves.rend(),
                               [](const auto& m) { return !isDraw(m.get()); });
        if (it == playerMoves.rend()) {
            // The history is just that draw. Nothing changes, so neither the clock nor the stored
            // game is touched.
            return;
        }
        (*it)->UndoMove();
        // A reverse iterator's base is one past its element, so stepping once more gives the
        // forward iterator to the same move. For column move, draw it yields index 0, and the draw
        // moves up to take that place.
        playerMoves.erase(std::next(it).base());
    }
    // Undoing counts as play, so the time since the last move is added. If the undo takes back a
    // win, the stopped clock starts again from now.
    tickPlayClock();
    // The stored game follows the board: a restart must not bring the undone move back.
    SaveGameModel();
}

void Game::tickPlayClock() {
    const double now = Platform::Services::Clock().MonotonicSeconds();
    // Without a start reading nothing is added, so the first move only starts the clock. An
    // unknown total stays unknown instead of growing from zero. A start at 10.0 and a reading of
    // 12.5 add 2500 ms.
    if (playClockSince && playMilliseconds) {
        *playMilliseconds +=
            std::max<std::int64_t>(0, static_cast<std::int64_t>((now - *playClockSince) * 1000.0));
    }
    // The clock stops with the winning move: the time of a win runs to its last card.
    if (IsWon()) {
        playClockSince.reset();
    } else {
        playClockSince = now;
    }
}

std::optional<std::int32_t> Game::PlayMilliseconds() const {
    if (!playMilliseconds) {
        return std::nullopt;
    }
    // The total is kept in 64 bits and capped on the way out: INT32_MAX milliseconds is a little
    // under 25 days.
    return static_cast<std::int32_t>(std::min<std::int64_t>(*playMilliseconds, INT32_MAX));
}

bool Game::IsWon() const {
    // A game without foundations (a damaged restore) is not won.
    if (aceStacks.empty()) {
        return false;
    }
    // Looks at the top card alone and relies on the moves having built each foundation in order.
    // An empty foundation has no top card and counts as unfinished.
    return std::all_of(aceStacks.begin(), aceStacks.end(), [](const AceStack* stack) {
        const Card* top = stack->BotCard();
        return top != nullptr && top->CardValue() == CardValue::King;
    });
}

// Changes nothing on the board, so CannotWin can call it for card after card as a mere probe. The
// rule set is checked here because the helpers below use it unchecked.
std::unique_ptr<PlayerMove> Game::DetermineAutoMove(Card* card) const {
    if (card == nullptr || card->CardStack() == nullptr || ruleSet == nullptr) {
        return nullptr;
    }
    CardStack* stack = card->CardStack();
    switch (stack->GetCardStackType()) {
    case CardStackType::BotStack:
        return AutoMoveBotStack(static_cast<BotStack*>(stack), card);
    case CardStackType::DrawStack:
        return AutoMoveDrawStack(static_cast<Controller::DrawStack*>(stack), card);
    case CardStackType::AceStack:
        return AutoMoveAceStack(static_cast<AceStack*>(stack), card);
    }
    return nullptr;
}

// `card` is what a foundation is offered, `cards` what a column is offered; the two differ when a
// run is moved. The list comes by value so that the finished move can take it over.
std::unique_ptr<PlayerMove> Game::autoMoveFrom(CardStack* originStack, Card* card, std::vector<Card*> cards,
                                               bool tryFoundations) const {
    if (tryFoundations) {
        for (AceStack* foundation : aceStacks) {
            if (ruleSet->ToAceStackMoveAllowed(card, foundation)) {
                return std::make_unique<ToAceStackMove>(ruleSet, originStack, foundation, card);
            }
        }
    }
    for (BotStack* column : botStacks) {
        if (ruleSet->ToBotStackMoveAllowed(cards, column)) {
            // The list is given away only on the way out, so the columns tested before this one
            // all saw it intact.
            return std::make_unique<ToBotStackMove>(ruleSet, originStack, column, std::move(cards));
        }
    }
    return nullptr;
}

std::unique_ptr<PlayerMove> Game::AutoMoveBotStack(BotStack* originStack, Card* card) const {
    return autoMoveFrom(originStack, card, originStack->CardsUnder(card), true);
}

std::unique_ptr<PlayerMove> Game::AutoMoveDrawStack(Controller::DrawStack* originStack, Card* card) const {
    return autoMoveFrom(originStack, card, {card}, true);
}

std::unique_ptr<PlayerMove> Game::AutoMoveAceStack(AceStack* originStack, Card* card) const {
    // Whatever card of the foundation was tapped, its top card is the one that can leave.
    return autoMoveFrom(originStack, card, {originStack->BotCard()}, false);
}

// Only the columns count: cards still in the draw pile do not matter, and a game without columns
// answers true.
bool Game::CanAutoWin() const {
    return std::none_of(botStacks.begin(), botStacks.end(), [](const BotStack* column) {
        return std::any_of(column->Cards().begin(), column->Cards().end(),
                           [](const Card* card) { return card->IsFaceDown(); });
    });
}

// Looks a single move ahead and stops at the first one found. Moves off a foundation and the draw
// itself are not considered, and without a rule set the answer is true.
bool Game::CannotWin() const {
    for (const BotStack* column : botStacks) {
        for (Card* card : column->Cards()) {
            if (DetermineAutoMove(card) != nullptr) {
                return false;
            }
        }
    }
    if (drawStack != nullptr) {
        // Goes through the whole pile, stock included, and not just the card that is playable now.
        for (Card* card : drawStack->Cards()) {
            if (DetermineAutoMove(card) != nullptr) {
                return false;
            }
        }
    }
    return true;
}

Quorvel::Model::GameModel Game::ToModel() const {
    Quorvel::Model::GameModel model;
    if (ruleSet != nullptr) {
        model.RuleSetType = ruleSet->RuleSetModel().Type;
    } else if (gameModel != nullptr) {
        // A game whose rule set is unknown writes back the type it was loaded with, so saving it
        // does not lose that type.
        model.RuleSetType = gameModel->RuleSetType;
    }
    model.Deck = deck->ToModel();
    model.CardStacks.reserve(cardStacks.size());
    for (const auto& stack : cardStacks) {
        model.CardStacks.push_back(stack->ToModel());
    }
    model.PlayerMoves.reserve(playerMoves.size());
    // Oldest first, the order in which the restore has to undo and replay them.
    for (const auto& move : playerMoves) {
        model.PlayerMoves.push_back(move->ToModel());
    }
    model.HandicapLevel = HandicapLevel;
    model.CelebrationOwed = celebrationOwed;
    model.PlayMilliseconds = PlayMilliseconds();
    return model;
}

bool Game::MarkCelebrationHeld() {
    if (!celebrationOwed) {
        return false;
    }
    // Cleared before staging, because the text is built from this flag. A second call finds it
    // false and stages nothing.
    celebrationOwed = false;
    // A key deleted meanwhile (the D key) stays deleted.
    if (Platform::Services::Preferences().HasKey(PLAYER_PREF_SAVE_JSON)) {
        StageGameModel();
    }
    return true;
}

void Game::SaveGameModel() const {
    StageGameModel();
    Platform::Services::Preferences().Save();
}

void Game::StageGameModel() const {
    Quorvel::Model::GameModel model = ToModel();
    std::string text = Quorvel::Model::GameModelJson::Write(model);
    // The history's bound keeps the text far below the reader's limit; should it ever be reached,
    // the oldest moves are left out of the text rather than writing one the reader refuses.
    while (text.size() > Quorvel::Model::GameModelJson::MAX_TEXT_BYTES && !model.PlayerMoves.empty()) {
        // Drops half of the moves each round, so 900 go to 450, then 225. The minimum of one lets
        // a single remaining move go too, since 1 / 2 is 0 and the loop would never end. Only the
        // local record shrinks; the running game keeps its history.
        std::size_t left = std::max<std::size_t>(1, model.PlayerMoves.size() / 2);
        model.PlayerMoves.erase(model.PlayerMoves.begin(),
                                model.PlayerMoves.begin() + static_cast<std::ptrdiff_t>(left));
        Platform::Log::Warning(
            "Game.SaveGameModel - The saved game is too long, its oldest moves are left out : " +
            std::to_string(left));
        text = Quorvel::Model::GameModelJson::Write(model);
    }
    // The whole text (about 450 KB at 300 moves) after every move would drown the log.
    Platform::Log::Info("Game.SaveGameModel - Saved game written : " + std::to_string(text.size()) +
                        " bytes");
    Platform::Services::Preferences().SetString(PLAYER_PREF_SAVE_JSON, text);
}

std::vector<std::string> Game::DebugLines() const {
    std::vector<std::string> lines;
    auto addCards = [&](const std::vector<Card*>& cards) {
        for (const Card* card : cards) {
            lines.push_back(" - - " + card->ToString());
        }
    };
    lines.emplace_back("Ace Stacks : ");
    for (const AceStack* stack : aceStacks) {
        lines.push_back(" - " + stack->ToString());
        addCards(stack->Cards());
    }
    lines.emplace_back("Bot Stacks : ");
    for (const BotStack* stack : botStacks) {
        lines.push_back(" - " + stack->ToString());
        addCards(stack->Cards());
    }
    // The heading is written even for a game without a pile.
    lines.emplace_back("Draw Stacks : ");
    if (drawStack != nullptr) {
        std::string text = drawStack->ToString();
        lines.push_back(" - DrawnCards" + text);
        addCards(drawStack->DrawnCards());
        lines.push_back(" - CardsPlayed" + text);
        addCards(drawStack->CardsPlayed());
        lines.push_back(" - CardsToBePLayed" + text);
        addCards(drawStack->CardsToBePlayed());
    }
    return lines;
}

void Game::ShowDebug() const {
    for (const std::string& line : DebugLines()) {
        Platform::Log::Info(line);
    }
}

void Game::ApplyHandicapLevel() {
    if (HandicapLevel <= 0) {
        return;
    }
    appliedHandicaps.clear();
    // The level is an upper limit: at level 3 the loop ends early when a swap fails, and the list
    // holds just those that succeeded.
    while (static_cast<std::int64_t>(appliedHandicaps.size()) < HandicapLevel) {
        // Built anew each round, when the earlier swaps are already on the board.
        Handicap handicap(*this);
        if (!handicap.ApplyHandicap()) {
            break;
        }
        appliedHandicaps.push_back(handicap);
    }
}

bool Game::IsPlayable() const {
    // Must come first, since the checks below use the draw pile and count on 52 cards.
    if (ruleSet == nullptr || aceStacks.size() != 4 || botStacks.size() != 7 || drawStack == nullptr ||
        deck->Cards().size() != 52) {
        return false;
    }
    // Each identity once, each card held by exactly the stack it names.
    std::array<bool, 52> seen{};
    for (const Card& card : deck->Cards()) {
        auto value = static_cast<std::int32_t>(card.CardValue());
        auto color = static_cast<std::int32_t>(card.CardColor());
        // The range check guards the index below, which would otherwise reach outside the array.
        if (value < 0 || value > 12 || color < 0 || color > 3) {
            return false;
        }
        // Gives each identity its own slot from 0 to 51: colour 2 with value 5 is 31, colour 3
        // with value 12 is 51. As 52 cards fill 52 slots without a repeat, none can be absent.
        auto index = static_cast<std::size_t>(color * 13 + value);
        if (seen[index] || card.CardStack() == nullptr || !card.CardStack()->Contains(&card)) {
            return false;
        }
        seen[index] = true;
    }
    // Each card is already known to be in the stack it names, which accounts for 52 places. A
    // higher sum means a card is listed twice or in a second stack.
    std::size_t held = 0;
    for (const auto& stack : cardStacks) {
        held += stack->Cards().size();
    }
    const Controller::DrawStack& pile = *drawStack;
    return held == 52 &&
           pile.DrawnCards().size() + pile.CardsPlayed().size() + pile.CardsToBePlayed().size() ==
               pile.Cards().size() &&
           std::all_of(aceStacks.begin(), aceStacks.end(),
                       [](const AceStack* f) { return isSoundFoundation(*f); }) &&
           std::all_of(botStacks.begin(), botStacks.end(),
                       [](const BotStack* c) { return isSoundColumn(*c); });
}

void Game::RestoreGameFromModel() {
    if (gameModel == nullptr) {
        return;
    }
    // Has to precede the stacks and moves: the draw pile takes its settings from the rule set, and
    // the moves keep a pointer to it.
    ruleSet = RuleSet::GetRuleSet(gameModel->RuleSetType);
    HandicapLevel = gameModel->HandicapLevel;
    restoreStacks();
    restoreMoves();
    // Needs the board and the full move list. It may shorten or empty the list, and the clock
    // decisions below use what is left.
    keepUndoableMoves();
    // Only a won game can owe its celebration.
    celebrationOwed = gameModel->CelebrationOwed && IsWon();
    // A game stored before its time was kept has an unknown time, unless it had no move yet.
    playMilliseconds = gameModel->PlayMilliseconds;
    if (!playMilliseconds && playerMoves.empty()) {
        playMilliseconds = 0;
    }
    // A game in play goes on from here: the time the program was closed is not play.
    if (!playerMoves.empty() && !IsWon()) {
        // A game without moves keeps the clock unset, so time spent looking at a fresh deal is not
        // counted.
        playClockSince = Platform::Services::Clock().MonotonicSeconds();
    }
}

// Also the way back when the trial replay fails, so it must work on a game that already has stacks
// and moves.
void Game::restoreStacks() {
    // The moves go first because they point at the stacks and cards replaced below. The typed
    // lists are emptied along with the owning one for the same reason.
    playerMoves.clear();
    deck = std::make_unique<Controller::Deck>(gameModel->Deck ? &*gameModel->Deck : nullptr);
    cardStacks.clear();
    aceStacks.clear();
    botStacks.clear();
    drawStack = nullptr;
    for (std::size_t i = 0; i < gameModel->CardStacks.size(); ++i) {
        const Quorvel::Model::CardStackModel* record = gameModel->CardStacks[i].get();
        // A cast of a null record gives null, so such a record matches no branch and is skipped
        // with a warning. The stored type must agree with the record's class as well.
        const auto* ace = dynamic_cast<const Quorvel::Model::AceStackModel*>(record);
        const auto* bot = dynamic_cast<const Quorvel::Model::BotStackModel*>(record);
        const auto* draw = dynamic_cast<const Quorvel::Model::DrawStackModel*>(record);
        if (ace != nullptr && ace->Type == CardStackType::AceStack) {
            addStack(std::make_unique<AceStack>(*ace, *this));
        } else if (bot != nullptr && bot->Type == CardStackType::BotStack) {
            addStack(std::make_unique<BotStack>(*bot, *this));
        } else if (draw != nullptr && draw->Type == CardStackType::DrawStack && drawStack == nullptr) {
            addStack(std::make_unique<Controller::DrawStack>(*draw, *this));
            if (ruleSet != nullptr) {
                // The fan settings have to be in place before keepUndoableMoves replays draws on
                // this pile.
                ruleSet->SetupDrawStack(*drawStack);
            }
        } else {
            Platform::Log::Warning("Game.RestoreGameFromModel - Stack record skipped : " + std::to_string(i));
        }
    }
}

void Game::restoreMoves() {
    playerMoves.clear();
    for (std::size_t i = 0; i < gameModel->PlayerMoves.size(); ++i) {
        const Quorvel::Model::PlayerMoveModel* record = gameModel->PlayerMoves[i].get();
        std::unique_ptr<PlayerMove> move;
        bool complete = true;
        using Quorvel::Model::PlayerMoveKind;
        // A null record counts as unknown, builds no move and is reported as skipped below.
        const PlayerMoveKind kind = record != nullptr ? record->Kind() : PlayerMoveKind::Unknown;
        if (kind == PlayerMoveKind::Draw) {
            const auto* draw = static_cast<const Quorvel::Model::DrawMoveModel*>(record);
            std::optional<DrawRecord> performed;
            // Both fields are needed to describe the draw; the number of cards turned defaults to
            // one. Without them the move is built with no record of what the draw did.
            if (draw->TurnedOver && draw->DrawnCardsBefore) {
                performed =
                    DrawRecord{*draw->TurnedOver, *draw->DrawnCardsBefore, draw->CardsTurned.value_or(1)};
            }
            move = std::make_unique<DrawMove>(drawStack, ruleSet, performed);
        } else if (kind == PlayerMoveKind::ToAceStack) {
            const auto* ace = static_cast<const Quorvel::Model::ToAceStackMoveModel*>(record);
            auto built = std::make_unique<ToAceStackMove>(*ace, *this);
            // Asked while the concrete type is still at hand, before the move is stored as a plain
            // PlayerMove.
            complete = built->IsComplete();
            move = std::move(built);
        } else if (kind == PlayerMoveKind::ToBotStack) {
            const auto* bot = static_cast<const Quorvel::Model::ToBotStackMoveModel*>(record);
            auto built = std::make_unique<ToBotStackMove>(*bot, *this);
            complete = built->IsComplete();
            move = std::move(built);
        }
        if (move == nullptr) {
            Platform::Log::Warning("Game.RestoreGameFromModel - Move record skipped : " + std::to_string(i));
        } else if (!complete) {
            // Undoing a move without its stacks or cards would corrupt the board.
            Platform::Log::Warning(
                "Game.RestoreGameFromModel - Move skipped, its stacks or cards are not in the "
                "game : " +
                std::to_string(i));
        } else {
            // A skipped record leaves a gap in the history. keepUndoableMoves then tests whether
            // the moves before the gap can still be undone.
            playerMoves.push_back(std::move(move));
        }
    }
}

namespace {

// What a restore must leave as it found it: every stack's cards in order, the pile's lists and
// playable card, the foundations' suits and every card's face (pile cards out of the fan are never
// shown; replaying draws may turn them, and their faces are put back afterwards).
struct BoardPicture {
    std::vector<std::vector<Card*>> Lists;
    std::vector<CardColor> Suits;
    std::vector<bool> FaceDown;
    const Card* Available = nullptr;

    // Compares card pointers, not card values, so two pictures can be compared only while the same
    // deck exists.
    bool operator==(const BoardPicture&) const = default;
};

BoardPicture pictureOf(const Game& game) {
    BoardPicture picture;
    picture.Lists.reserve(game.CardStacks().size() + 3);
    picture.FaceDown.reserve(game.Deck().Cards().size());
    for (const auto& stack : game.CardStacks()) {
        picture.Lists.push_back(stack->Cards());
    }
    for (const AceStack* foundation : game.AceStacks()) {
        picture.Suits.push_back(foundation->CardColor);
    }
    const DrawStack* pile = game.DrawStack();
    if (pile != nullptr) {
        picture.Lists.push_back(pile->DrawnCards());
        picture.Lists.push_back(pile->CardsPlayed());
        picture.Lists.push_back(pile->CardsToBePlayed());
        picture.Available = pile->CardAvailable();
    }
    for (const Card& card : game.Deck().Cards()) {
        // The null check comes first, as the search reads the pile's fan.
        bool hidden = pile != nullptr && card.CardStack() == pile &&
                      std::find(pile->DrawnCards().begin(), pile->DrawnCards().end(), &card) ==
                          pile->DrawnCards().end();
        picture.FaceDown.push_back(hidden || card.IsFaceDown());
    }
    return picture;
}

} // namespace

// Either keeps the longest run of latest moves that can be undone, or drops the whole history when
// the replay ends on another board. The restored board is the same in both cases.
void Game::keepUndoableMoves() {
    // Without a rule set the game cannot be played, nor its moves judged.
    if (playerMoves.empty() || ruleSet == nullptr) {
        return;
    }
    // Undo every move from the last one back, as far as each can be undone, then play them again:
    // the board comes back as restored, and the moves that could not be reached are dropped.
    Platform::QuietInfo quiet;
    const BoardPicture restored = pictureOf(*this);
    // The real faces are kept apart from the picture, which records pile cards outside the fan as
    // face down whatever they show.
    std::vector<bool> faceDown;
    std::vector<bool> wasFlip;
    for (const Card& card : deck->Cards()) {
        faceDown.push_back(card.IsFaceDown());
        wasFlip.push_back(card.WasFlip);
    }
    std::size_t first = playerMoves.size();
    // Each move is judged on the board it left behind, so the later ones must already be undone
    // when it is asked. With five moves of which index 1 cannot be undone, `first` goes from 5
    // down to 2.
    while (first > 0 && playerMoves[first - 1]->CanUndo()) {
        playerMoves[first - 1]->UndoMove();
        --first;
    }
    for (std::size_t i = first; i < playerMoves.size(); ++i) {
        // Calls the move directly and not Game::DoMove, so the replay records nothing, saves
        // nothing, leaves the clock alone and raises no win.
        playerMoves[i]->DoMove();
    }
    if (!(pictureOf(*this) == restored)) {
        Platform::Log::Error(
            "Game.RestoreGameFromModel - The moves do not give back the stored board, the undo "
            "history is dropped");
        // Builds a new deck and new stacks from the record and clears the moves. The faces noted
        // above belong to the old cards and are not needed after this.
        restoreStacks();
        return;
    }
    std::span<Card> cards = deck->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].IsFaceDown() != faceDown[i]) {
            cards[i].Flip();
        }
        // Set after the flip, so that the stored value stands whatever the flip did to it.
        cards[i].WasFlip = wasFlip[i];
    }
    if (first > 0) {
        Platform::Log::Warning(
            "Game.RestoreGameFromModel - Move cannot be undone from the stored board, it and "
            "the moves before it are skipped : " +
            std::to_string(first - 1));
        // In the example above, indexes 0 and 1 go, the log names 1, and the three replayed moves
        // remain.
        playerMoves.erase(playerMoves.begin(), playerMoves.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

} // namespace Quorvel::Controller
