/*
 * Follows the board in play, learns whether it can still be won, and turns that into hints, a lost
 * notice and a way back. Update drives it: when the board's signature changes, boardChanged drops
 * the old hint and search, then reuses a kept verdict, derives one from the step before, or starts
 * a background search. Answers pass through accept into the verdicts map, keyed by undo step,
 * which the hint and undo methods read. The fields position and step name the board they all speak
 * of; an empty position means there is nothing to say about it.
 */
#include "manager/HintManager.h"

#include <algorithm>

#include "controller/Game.h"
#include "controller/solver/SolverGameMove.h"
#include "manager/GameManager.h"
#include "platform/Log.h"
#include "view/CardStackView.h"
#include "view/CardView.h"

namespace Quorvel::Manager {

using Controller::SolverMove;
using Controller::SolveVerdict;

namespace {

// Both enums serve as indexes into the tables: value 9 with color 2 gives "the Jack of hearts". A
// negative value turns into a huge unsigned number, so the one upper-bound test catches it too.
std::string cardName(const Controller::Card* card) {
    static const char* RANKS[] = {"2", "3",  "4",    "5",     "6",    "7",  "8",
                                  "9", "10", "Jack", "Queen", "King", "Ace"};
    static const char* SUITS[] = {"clubs", "spades", "hearts", "diamonds"};
    auto rank = static_cast<std::size_t>(card->CardValue());
    auto suit = static_cast<std::size_t>(card->CardColor());
    if (rank > 12 || suit > 3) {
        return "card";
    }
    return std::string("the ") + RANKS[rank] + " of " + SUITS[suit];
}

} // namespace

// A cheap fingerprint that Update can compare each frame without building a solver position. The
// stack sizes tell apart boards that share a move count, and the generation tells apart two games
// that happen to live at the same address.
HintManager::Signature HintManager::currentSignature() const {
    Signature signature;
    GameManager* manager = Manager.Get();
    const Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    if (game == nullptr) {
        return signature;
    }
    signature.Game = game;
    signature.Generation = manager->GameGeneration();
    signature.Moves = game->PlayerMoves().size();
    std::size_t i = 0;
    for (const auto& stack : game->CardStacks()) {
        if (i < signature.Sizes.size()) {
            signature.Sizes[i++] = stack->Cards().size();
        }
    }
    // Both pile counts go in or neither does. After 11 stacks they take slots 11 and 12; after 13
    // stacks one slot would be left and the pile is skipped.
    if (const Controller::DrawStack* pile = game->DrawStack();
        pile != nullptr && i + 1 < signature.Sizes.size()) {
        signature.Sizes[i++] = pile->DrawnCards().size();
        signature.Sizes[i] = pile->CardsPlayed().size();
    }
    return signature;
}

// The order matters: the board check comes before the poll, because accept files an answer under
// the current position and step, and the verdict is looked up last, after both may have changed
// the map.
void HintManager::Update() {
    if (shownFor > 0.0f) {
        shownFor -= DeltaTime();
        if (shownFor <= 0.0f) {
            hide();
        }
    }
    Signature now = currentSignature();
    if (!signature || !(*signature == now)) {
        // Verdicts are keyed by step alone, so step 5 of one game would be mistaken for step 5 of
        // another unless the map is emptied when the game is replaced.
        if (signature && (signature->Game != now.Game || signature->Generation != now.Generation)) {
            verdicts.clear();
            lastObservedStep.reset();
        }
        signature = now;
        boardChanged();
    }
    if (std::optional<Controller::SolveResult> result = solve.Poll()) {
        accept(*result);
    }
    const Verdict* verdict = CurrentVerdict();
    GameManager* manager = Manager.Get();
    // While input is locked or a card is held the notice is merely put off, since this test runs
    // again on the next frame. An empty lostNoticeStep differs from any step.
    if (verdict != nullptr && verdict->Answer == SolveVerdict::NotWinnable && lostNoticeStep != step &&
        manager != nullptr && !manager->IsLocked() && !manager->IsCardHeld()) {
        // Noted before the callback runs, so the following frames do not raise the notice again
        // for the same board.
        lostNoticeStep = step;
        Platform::Log::Info("HintManager.Update - No way to win from here, step : " + std::to_string(step));
        if (BoardLost) {
            BoardLost();
        }
    }
}

// The countdown that ends a hint runs in Update, so lifted cards and the lit destination are put
// back here instead of waiting for it.
void HintManager::OnDisable() {
    solve.Cancel();
    hide();
}

void HintManager::boardChanged() {
    hide();
    solve.Cancel();
    hintPending = false;
    position.reset();
    GameManager* manager = Manager.Get();
    const Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    if (game == nullptr || game->IsWon()) {
        return;
    }
    position = Controller::SolverPosition::FromGame(*game);
    if (!position) {
        return;
    }
    step = game->PlayerMoves().size();
    // Going back to or before the noticed step arms the notice again. After a notice at step 12,
    // an undo to step 9 clears it, so a new line lost at step 12 is announced too.
    if (lostNoticeStep && *lostNoticeStep >= step) {
        lostNoticeStep.reset();
    }
    auto known = verdicts.find(step);
    bool matches = known != verdicts.end() && known->second.Board.SameBoard(*position);
    if (!matches) {
        // A board off the kept line: what was kept from here on belongs to a history undone, and so
        // does anything past the last step seen (several moves can land within one frame).
        std::size_t from = std::min(step, lastObservedStep ? *lastObservedStep + 1 : step);
        // With step 5 seen last and step 8 reached in one frame, everything from 6 on goes; after
        // an undo to a different board at step 3, everything from 3 on goes. Earlier steps stay
        // for the way back.
        verdicts.erase(verdicts.lower_bound(from), verdicts.end());
    }
    lastObservedStep = step;
    if (matches) {
        return;
    }
    // The board just moved from may answer this one at once: a board one move from a lost one is
    // lost too, and a winning line found there may still win from here.
    if (auto parent = step > 0 ? verdicts.find(step - 1) : verdicts.end();
        parent != verdicts.end() && parent->second.Answer != SolveVerdict::Unknown &&
        Controller::Solver::LeadsTo(parent->second.Board, *position)) {
        // A lost parent settles this board without a search, so the result carries an empty line
        // and zero counts.
        if (parent->second.Answer == SolveVerdict::NotWinnable) {
            accept({SolveVerdict::NotWinnable, {}, 0, 0});
            return;
        }
        if (auto line =
                Controller::Solver::FollowLine(parent->second.Board, parent->second.Line, *position)) {
            accept({SolveVerdict::Winnable, std::move(*line), 0, 0});
            return;
        }
    }
    // Reached when neither a kept verdict nor the parent settles the board, which includes a
    // winnable parent whose line could not be followed to here. The answer comes in through Poll.
    Controller::SolveBudget budget;
    budget.MaxMilliseconds = SolveBudgetMs;
    solve.InSlices = SolveInSlices;
    solve.Start(*position, budget);
}

// The result must belong to the current position and step, as it is stored under them and replaces
// any verdict already there.
void HintManager::accept(const Controller::SolveResult& result) {
    if (!position) {
        return;
    }
    verdicts[step] = Verdict{*position, result.Verdict, result.Line};
    if (result.Verdict == SolveVerdict::Winnable) {
        // Each step along the line is winnable by the rest of it: a player who follows the hint
        // gets the next one at once.
        Controller::SolverPosition along = *position;
        for (std::size_t i = 0; i < result.Line.size(); ++i) {
            along.Apply(result.Line[i]);
            // At step 10 with a line of three moves, step 11 gets the last two, step 12 the last
            // one and step 13 an empty line. The board is advanced first, so each entry pairs a
            // board with the moves that remain from it.
            verdicts[step + i + 1] =
                Verdict{along, SolveVerdict::Winnable,
                        std::vector<SolverMove>(result.Line.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                result.Line.end())};
        }
    }
    // The verdict is already in the map here, so ShowHint finds it and shows the move instead of
    // waiting again.
    if (hintPending) {
        hintPending = false;
        ShowHint();
    }
}

// The step alone does not identify a board, because undoing and playing differently reaches the
// same step with other cards; hence the board comparison. The pointer leads into the map and must
// not be kept once its entry may be erased.
const HintManager::Verdict* HintManager::CurrentVerdict() const {
    if (!position) {
        return nullptr;
    }
    auto known = verdicts.find(step);
    return known != verdicts.end() && known->second.Board.SameBoard(*position) ? &known->second : nullptr;
}

// A verdict exists only with a position, so the position can be read without a test of its own.
// The choice of move matches the one ShowHint makes.
std::optional<SolverMove> HintManager::HintMove() const {
    const Verdict* verdict = CurrentVerdict();
    if (verdict == nullptr) {
        return std::nullopt;
    }
    switch (verdict->Answer) {
    case SolveVerdict::Winnable:
        return verdict->Line.empty() ? std::nullopt : std::optional<SolverMove>(verdict->Line.front());
    case SolveVerdict::Unknown:
        return Controller::Solver::Suggest(*position);
    case SolveVerdict::NotWinnable:
        break;
    }
    return std::nullopt;
}

void HintManager::ShowHint() {
    const Verdict* verdict = CurrentVerdict();
    if (verdict == nullptr) {
        if (solve.Running()) {
            // Said at once; the move follows as soon as the search has its answer.
            hintPending = true;
            hide();
            hintText = "Looking for a winning move...";
            if (Engine::Label* caption = Caption.Get()) {
                caption->SetText(hintText);
            }
            if (Engine::SceneObject* banner = Banner.Get()) {
                banner->SetActive(true);
            }
            // By default 1.5 seconds of search plus 1.5 of display, 3 in all, so the waiting text
            // does not vanish before the search has used its budget.
            shownFor = static_cast<float>(SolveBudgetMs) / 1000.0f + HINT_SECONDS;
        }
        return;
    }
    switch (verdict->Answer) {
    case SolveVerdict::Winnable:
        if (!verdict->Line.empty()) {
            display(verdict->Line.front(), true);
        }
        break;
    case SolveVerdict::Unknown:
        display(Controller::Solver::Suggest(*position), false);
        break;
    case SolveVerdict::NotWinnable:
        // The notice again, for a player who closed it.
        hide();
        // With no step noted, Update raises BoardLost again as soon as input is unlocked and no
        // card is held.
        lostNoticeStep.reset();
        break;
    }
}

std::string HintManager::describe(const SolverMove& move) const {
    GameManager* manager = Manager.Get();
    const Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    std::optional<Controller::SolverGameMove> located =
        game != nullptr ? Controller::Locate(*game, move) : std::nullopt;
    if (!located) {
        return "";
    }
    if (move.IsDraw()) {
        return position && position->Stock().empty() ? "turn the stock over" : "draw a card";
    }
    // The first card names the whole run: three cards headed by a Queen read "the Queen of hearts
    // and the 2 cards on it".
    std::string text = cardName(located->Cards.front());
    if (located->Cards.size() > 1) {
        text += " and the " +
                (located->Cards.size() == 2 ? std::string("card")
                                            : std::to_string(located->Cards.size() - 1) + " cards") +
                " on it";
    }
    if (Controller::IsFoundation(move.To)) {
        return "play " + text + " to its foundation";
    }
    // Columns count from 0 in the solver and from 1 for the player, so index 3 reads "column 4",
    // or "the empty column 4" when it holds no cards.
    std::string column = "column " + std::to_string(Controller::ColumnIndex(move.To) + 1);
    if (located->Destination->Cards().empty()) {
        column = "the empty " + column;
    }
    return (Controller::IsFoundation(move.From) ? "take " + text + " back onto "
                                                : "move " + text + " onto ") +
           column;
}

// The previous hint is cleared first, so its cards come down even when the new move cannot be
// located and nothing is shown.
void HintManager::display(const SolverMove& move, bool proved) {
    hide();
    GameManager* manager = Manager.Get();
    const Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    std::optional<Controller::SolverGameMove> located =
        game != nullptr ? Controller::Locate(*game, move) : std::nullopt;
    if (!located) {
        return;
    }
    hintText = (proved ? "Hint: " : "Try: ") + describe(move);
    Platform::Log::Info("HintManager.ShowHint - " + hintText);

    // The world rectangle of what moves: the cards, or for a draw the pile itself.
    Engine::Vector2 low{1e9f, 1e9f};
    // The bounds start inside out, so the first corner sets both. If no view was found, low stays
    // above high and the glow is left hidden.
    Engine::Vector2 high{-1e9f, -1e9f};
    auto include = [&](Engine::RectTransform& rect) {
        Engine::Vector2 corners[4];
        rect.GetWorldCorners(corners);
        for (const Engine::Vector2& corner : corners) {
            low = {std::min(low.X, corner.X), std::min(low.Y, corner.Y)};
            high = {std::max(high.X, corner.X), std::max(high.Y, corner.Y)};
        }
    };
    for (const Controller::Card* card : located->Cards) {
        if (View::CardView* view = manager->GetCardView(card)) {
            // Scaled before its corners are read, so the frame fits the enlarged card.
            view->CardRect().SetLocalScale({LIFT_SCALE, LIFT_SCALE});
            lifted.emplace_back(view);
            include(view->CardRect());
        }
    }
    if (move.IsDraw()) {
        if (View::CardStackView* pile = manager->GetCardStackView(located->Origin)) {
            include(pile->Transform());
        }
    } else if (View::CardStackView* destination = manager->GetCardStackView(located->Destination)) {
        destination->ShowDropHighlight(true);
        lit = destination;
    }
    if (Engine::SceneObject* glow = Glow.Get(); glow != nullptr && low.X <= high.X) {
        Engine::RectTransform& rect = glow->Transform();
        Engine::Vector2 localLow;
        Engine::Vector2 localHigh;
        if (Engine::RectTransform* parent = rect.Parent(); parent != nullptr &&
                                                           parent->InverseTransformPoint(low, localLow) &&
                                                           parent->InverseTransformPoint(high, localHigh)) {
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetPivot({0.5f, 0.5f});
            // The size is taken between corners converted to the parent's space, as the parent may
            // be scaled; the absolute value covers a parent that mirrors an axis.
            rect.SetSizeDelta({std::abs(localHigh.X - localLow.X), std::abs(localHigh.Y - localLow.Y)});
            rect.SetPosition({(low.X + high.X) / 2.0f, (low.Y + high.Y) / 2.0f});
            glow->SetActive(true);
        }
    }
    if (Engine::Label* caption = Caption.Get()) {
        caption->SetText(hintText);
    }
    if (Engine::SceneObject* banner = Banner.Get()) {
        banner->SetActive(true);
    }
    shownFor = HINT_SECONDS;
}

// Can be called with no hint showing. It leaves hintText and hintPending alone, so a waiting
// request survives it.
void HintManager::hide() {
    for (const Engine::Ref<View::CardView>& ref : lifted) {
        if (View::CardView* view = ref.Get();
            view != nullptr && view->CardRect().LocalScale().X == LIFT_SCALE) {
            view->CardRect().SetLocalScale({1.0f, 1.0f});
        }
    }
    lifted.clear();
    if (View::CardStackView* view = lit.Get()) {
        view->ShowDropHighlight(false);
    }
    lit = nullptr;
    if (Engine::SceneObject* glow = Glow.Get()) {
        glow->SetActive(false);
    }
    if (Engine::SceneObject* banner = Banner.Get()) {
        banner->SetActive(false);
    }
    shownFor = 0.0f;
}

std::optional<std::size_t> HintManager::LastWinnableStep() const {
    GameManager* manager = Manager.Get();
    const Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    if (game == nullptr || !position) {
        return std::nullopt;
    }
    // Undo keeps the game's only draw in effect and takes back another move instead: a step at or
    // before the first draw cannot be reached again by undoing.
    const auto& moves = game->PlayerMoves();
    // The move count stands for "no draw made", which turns off the bound in the search below.
    std::size_t firstDraw = moves.size();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i]->Kind() == Quorvel::Model::PlayerMoveKind::Draw) {
            firstDraw = i;
            break;
        }
    }
    // Walks down from the step just below the current one. With the first draw at index 4 and the
    // board at step 9, steps 8 to 5 qualify; step 4 is the board before that draw and ends the
    // search.
    for (auto it = verdicts.lower_bound(step); it != verdicts.begin();) {
        --it;
        if (firstDraw < moves.size() && it->first <= firstDraw) {
            break;
        }
        if (it->second.Answer == SolveVerdict::Winnable) {
            return it->first;
        }
    }
    return std::nullopt;
}

bool HintManager::BackToLastWinnable() {
    std::optional<std::size_t> target = LastWinnableStep();
    GameManager* manager = Manager.Get();
    if (!target || manager == nullptr) {
        return false;
    }
    Platform::Log::Info("HintManager.BackToLastWinnable - Back to step : " + std::to_string(*target));
    // The target lies below the current step, so at least one move is undone. The manager may
    // still refuse, and its answer is passed on; the next Update notices the changed board.
    return manager->UndoMoves(step - *target);
}

} // namespace Quorvel::Manager
