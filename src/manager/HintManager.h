#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/solver/Solver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "manager/BackgroundSolve.h"

namespace Quorvel::View {
class CardStackView;
class CardView;
} // namespace Quorvel::View

namespace Quorvel::Manager {

class GameManager;

// Knows, off the frame, whether the board on screen can still be won. Each board the player
// reaches is solved in the background (cancelled when the board changes); the verdict is kept with
// the step of the undo history it was made for, and a winning line gives the verdicts of the steps
// along it at once. "Hint" shows the next move of the line: its card or run lifts and glows and its
// destination lights for a moment, without playing it; with no verdict within the budget it offers
// a plain suggestion and says so. A board proved lost raises BoardLost (never on "unknown"); the
// player may go back, in one step, to the last step proved winnable.
class HintManager final : public Engine::Behaviour {
public:
    static constexpr float HINT_SECONDS = 1.5f;
    static constexpr std::int64_t SOLVE_BUDGET_MS = 1500;
    // How much a hinted card grows, so that it reads as lifted.
    static constexpr float LIFT_SCALE = 1.08f;

    struct Verdict {
        Controller::SolverPosition Board;
        Controller::SolveVerdict Answer = Controller::SolveVerdict::Unknown;
        // The moves from this step to a win, for a winnable step.
        std::vector<Controller::SolverMove> Line;
    };

    // --- settings
    // Milliseconds of searching one board may take (1 to 10000).
    std::int64_t SolveBudgetMs = SOLVE_BUDGET_MS;
    // Solves in slices between frames even where threads exist (see BackgroundSolve::InSlices).
    bool SolveInSlices = false;

    // --- set in the scene
    // The game manager whose game is solved and hinted.
    Engine::Ref<GameManager> Manager;
    // A frame drawn around the hinted cards (under the moving-cards layer), hidden between hints.
    Engine::Ref<Engine::SceneObject> Glow;
    // The line of text that says what the hint is, and the banner that holds it.
    Engine::Ref<Engine::SceneObject> Banner;
    Engine::Ref<Engine::Label> Caption;
    // Called when the board on screen is proved lost (once per board).
    std::function<void()> BoardLost;

    // The bar's Hint button.
    void ShowHint();
    // The step proved winnable that undo can go back to, or none.
    std::optional<std::size_t> LastWinnableStep() const;
    // Undoes, in one go, the moves since the last step proved winnable.
    bool BackToLastWinnable();

    // What is known of the board on screen: none while it is being solved.
    const Verdict* CurrentVerdict() const;
    bool Solving() const { return solve.Running(); }
    bool HintShown() const { return shownFor > 0.0f; }
    // The move the hint shows (or would show) now; none while nothing is known yet.
    std::optional<Controller::SolverMove> HintMove() const;
    // The text of the hint shown last.
    const std::string& HintText() const { return hintText; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Signature {
        const void* Game = nullptr;
        std::uint64_t Generation = 0;
        std::size_t Moves = 0;
        std::array<std::size_t, 14> Sizes{};
        bool operator==(const Signature&) const = default;
    };

    Signature currentSignature() const;
    void boardChanged();
    void accept(const Controller::SolveResult& result);
    void display(const Controller::SolverMove& move, bool proved);
    void hide();
    std::string describe(const Controller::SolverMove& move) const;

    BackgroundSolve solve;
    std::optional<Signature> signature;
    // The board being solved or known: its key and history step.
    std::optional<Controller::SolverPosition> position;
    std::size_t step = 0;
    std::map<std::size_t, Verdict> verdicts;
    bool hintPending = false;
    // The step and board the lost notice was last given for.
    std::optional<std::size_t> lostNoticeStep;
    std::optional<std::size_t> lastObservedStep;
    float shownFor = 0.0f;
    std::string hintText;
    std::vector<Engine::Ref<View::CardView>> lifted;
    Engine::Ref<View::CardStackView> lit;
};

} // namespace Quorvel::Manager
