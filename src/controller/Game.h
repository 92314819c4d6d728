#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/Deck.h"
#include "controller/DrawStack.h"
#include "controller/GameWinEvent.h"
#include "controller/Handicap.h"
#include "controller/PlayerMove.h"
#include "controller/RuleSet.h"
#include "model/GameModel.h"

namespace Quorvel::Controller {

// One deal being played. Owns its deck (and so every card), its twelve stacks and its move list;
// stacks and moves point at the deck's cards, valid while the game lives. Never copied or moved.
class Game {
public:
    static constexpr char PLAYER_PREF_SAVE_JSON[] = "PLAYER_PREF_SAVE_JSON";
    // The undo history keeps at most this many moves; a move beyond it forgets the oldest
    // HISTORY_TRIM moves at once. Even with every move carrying its largest stack records (about
    // 2 KB) the saved text stays well under what the reader accepts.
    static constexpr std::size_t MAX_KEPT_MOVES = 1000;
    static constexpr std::size_t HISTORY_TRIM = 100;

    // Deals a new game (seed 0 asks for a fresh seed) and eases it by up to `handicapLevel` swaps.
    // A rule set type this program does not know leaves the game without stacks (see IsPlayable).
    Game(const Quorvel::Model::RuleSetModel& ruleSetModel, std::int32_t seed, std::int32_t handicapLevel);
    // Restores a saved game, move list included; never fails, see IsPlayable.
    explicit Game(Quorvel::Model::GameModel gameModel);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // nullptr for a restored game whose rule set is unknown.
    Controller::RuleSet* RuleSet() const { return ruleSet; }
    Controller::Deck& Deck() { return *deck; }
    const Controller::Deck& Deck() const { return *deck; }
    const std::vector<AceStack*>& AceStacks() const { return aceStacks; }
    const std::vector<BotStack*>& BotStacks() const { return botStacks; }
    // nullptr for a restored game without a draw pile record.
    Controller::DrawStack* DrawStack() const { return drawStack; }
    // Foundations, then columns, then the draw pile.
    const std::vector<std::unique_ptr<CardStack>>& CardStacks() const { return cardStacks; }
    // Performed and not undone, oldest first.
    const std::vector<std::unique_ptr<PlayerMove>>& PlayerMoves() const { return playerMoves; }
    std::int32_t HandicapLevel = 10;
    // The easing swaps made at the deal.
    const std::vector<Handicap>& AppliedHandicaps() const { return appliedHandicaps; }
    bool Active = false;
    // Raised by the move that completes the game, after the save.
    GameWinEvent OnGameWin;
    // The record a restored game was built from; nullptr for a new game.
    const Quorvel::Model::GameModel* GameModel() const { return gameModel.get(); }

    // Validates, performs, records and saves the move, then raises OnGameWin when it won the
    // game. False, with nothing changed, for a refused move (or nullptr).
    bool DoMove(std::unique_ptr<PlayerMove> newMove);
    // Reverses the last move; the game's only draw stays in effect (the most recent other move is
    // undone instead). Saves the game when a move was undone.
    void UndoMove();
    // Every foundation ends in a King.
    bool IsWon() const;
    // The move a tap on this card makes (foundation first, then the lowest column), built and not
    // performed; nullptr when the card cannot move.
    std::unique_ptr<PlayerMove> DetermineAutoMove(Card* card) const;
    // Writes the game under PLAYER_PREF_SAVE_JSON and saves the preference store.
    void SaveGameModel() const;
    // Sets the saved-game text in the store without saving it, for a caller that saves it in one
    // transaction with other keys.
    void StageGameModel() const;
    // True from the move that wins the game (saved with it) until MarkCelebrationHeld; a restored
    // won game keeps what its save said.
    bool CelebrationOwed() const { return celebrationOwed; }
    // The win's celebration has begun: the stored game stops owing it. The text is only staged
    // (and only while the key exists), so that the caller's next save stores it together with
    // what the celebration unlocked. False when nothing was owed.
    bool MarkCelebrationHeld();
    // Milliseconds of play from the first move to the latest one (the winning one, once won),
    // summed over the runs of the program; none for a game restored from a text that did not keep
    // it.
    std::optional<std::int32_t> PlayMilliseconds() const;
    // No tableau column holds a face-down card.
    bool CanAutoWin() const;
    // No card of the tableau or the draw pile has an automatic move.
    bool CannotWin() const;
    // Writes DebugLines to the log.
    void ShowDebug() const;
    // The board dump: foundations, columns and the draw pile's three lists with their cards.
    std::vector<std::string> DebugLines() const;
    Quorvel::Model::GameModel ToModel() const;
    // A rule set, 4 foundations, 7 columns and a draw pile, and every one of the 52 cards in
    // exactly one of them; each foundation one suit upward from the Ace under its own suit, each
    // column face-down cards under a face-up run. A restored game that is not playable is an
    // unreadable saved game.
    bool IsPlayable() const;

private:
    friend class RuleSet;

    void addStack(std::unique_ptr<CardStack> stack);
    bool IsLoneDrawMove() const;
    std::unique_ptr<PlayerMove> AutoMoveBotStack(BotStack* originStack, Card* card) const;
    std::unique_ptr<PlayerMove> AutoMoveDrawStack(Controller::DrawStack* originStack, Card* card) const;
    std::unique_ptr<PlayerMove> AutoMoveAceStack(AceStack* originStack, Card* card) const;
    // First foundation, then first column, that accepts the cards; nullptr when none does.
    std::unique_ptr<PlayerMove> autoMoveFrom(CardStack* originStack, Card* card, std::vector<Card*> cards,
                                             bool tryFoundations) const;
    void ApplyHandicapLevel();
    void RestoreGameFromModel();
    // The deck and the stacks from the record, without moves.
    void restoreStacks();
    // The moves from the record; those whose stacks or cards are not found are skipped.
    void restoreMoves();
    // Drops the moves that cannot be undone from the restored board, and all moves before them.
    void keepUndoableMoves();

    Controller::RuleSet* ruleSet = nullptr;
    std::unique_ptr<Controller::Deck> deck;
    std::vector<std::unique_ptr<CardStack>> cardStacks;
    std::vector<AceStack*> aceStacks;
    std::vector<BotStack*> botStacks;
    Controller::DrawStack* drawStack = nullptr;
    std::vector<std::unique_ptr<PlayerMove>> playerMoves;
    std::vector<Handicap> appliedHandicaps;
    std::unique_ptr<Quorvel::Model::GameModel> gameModel;
    bool celebrationOwed = false;
    // Play time up to the latest move, and the monotonic clock's reading it runs from (none
    // before the first move and once the game is won).
    std::optional<std::int64_t> playMilliseconds = 0;
    std::optional<double> playClockSince;
    // Adds the time since the last move; called by every move and undo.
    void tickPlayClock();
};

} // namespace Quorvel::Controller
