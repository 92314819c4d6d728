// libFuzzer target for the restore path: any text must either be refused as unreadable or restore
// into a game that every operation then handles without a crash.
//   fuzz/run-fuzzers builds and runs it (see there).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "model/GameModelJson.h"
#include "support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto model = Quorvel::Model::GameModelJson::Read(text);
    if (!model) {
        return 0;
    }
    using namespace Quorvel::Controller;
    Game game(std::move(*model));
    game.IsPlayable();
    game.CanAutoWin();
    game.CannotWin();
    game.DebugLines();
    for (Card& card : game.Deck().Cards()) {
        if (auto move = game.DetermineAutoMove(&card)) {
            game.DoMove(std::move(move));
        }
    }
    game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet()));
    for (std::size_t i = 0, n = game.PlayerMoves().size() + 1; i < n; ++i) {
        game.UndoMove();
    }
    Quorvel::Model::GameModelJson::Write(game.ToModel());
    return 0;
}
