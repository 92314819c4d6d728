#pragma once

// The small test board with the deal, the finishing run and a sound manager on a recording audio
// output, plus the helpers the animation tests share: frames until a condition holds, card taps and
// drags to foundations, and a finishing position laid out by hand.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/view/TestBoard.h"
#include "platform/RecordingAudioOutput.h"
#include "sound/SoundManager.h"
#include "view/AutoWinAnimation.h"
#include "view/CardTravelAnimation.h"
#include "view/GameDistributionAnimation.h"

namespace ViewTest {

using Quorvel::View::AutoWinAnimation;
using Quorvel::View::CardTravelAnimation;
using Quorvel::View::GameDistributionAnimation;

class AnimBoard {
public:
    static constexpr int DRAW_CLIP_COUNT = 6;

    // Starts the board up (the first game is drawn without a deal).
    AnimBoard();

    // Installed before the board so that the clips register on it.
    std::shared_ptr<Platform::RecordingAudioOutput> Audio;
    TestBoard Board;
    GameDistributionAnimation* Deal = nullptr;
    AutoWinAnimation* Run = nullptr;
    SoundManager* Sound = nullptr;

    GameManager& Manager() const { return *Board.Manager; }
    Quorvel::Controller::Game& TheGame() const { return Board.TheGame(); }
    // Runs frames until `done` holds, at most `limit`; false if it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000);
    // Every card flight on the board, in flight or landing.
    std::vector<CardTravelAnimation*> Flights() const;
    // Flights and the run's card on its way: nothing left in the air.
    bool Calm() const;

    // Stores the named card on its foundation by a tap or by a drag onto the foundation, and runs
    // frames until it has landed.
    void StoreByTap(const std::string& card);
    void StoreByDrag(const std::string& card);

    // All face up: foundations hold Ace to Nine of every suit; columns 1 to 4 hold King down to Ten
    // of Hearts, Spades, Diamonds and Clubs, so each Ten can be stored and every column's last card
    // goes to its foundation next.
    void ArrangeFinish();
    // Lines of the log since the last Clear that contain `fragment`.
    int LogCount(const std::string& fragment) const;
};

} // namespace ViewTest
