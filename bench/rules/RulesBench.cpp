/*
 * Times the game rules without a scene: dealing a game, asking whether it cannot be won, turning
 * it into text, committing it to the SQLite store and restoring it. The save and restore
 * benchmarks start from playedGame, which plays random legal moves until the history has the
 * length given as the benchmark's argument, before the timed loop starts. The log is silenced
 * before a game is created, either directly or inside playedGame.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "controller/ToBotStackMove.h"
#include "model/GameModelJson.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"

using namespace Quorvel::Controller;
using Quorvel::Model::GameModelJson;
using Quorvel::Model::RuleSetModel;

namespace {

class NullSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

NullSink& quietLog() {
    // Static because the services are handed its address and log through it after this function
    // has returned.
    static NullSink sink;
    Platform::Services::SetLogSink(&sink);
    return sink;
}

// A game with `moves` moves kept: random legal moves, preferring stack moves over draws, as a long
// game played without undo would have.
std::unique_ptr<Game> playedGame(int moves) {
    quietLog();
    auto game = std::make_unique<Game>(RuleSetModel(), 20231, 3);
    // A fixed seed makes the choices repeat from run to run, so timings are taken on the same
    // history.
    std::mt19937 random(7);
    // Counts the moves the game has kept, not the passes made. The argument must therefore not
    // exceed the game's cap on kept moves, or the loop would never end.
    while (static_cast<int>(game->PlayerMoves().size()) < moves) {
        std::vector<std::unique_ptr<PlayerMove>> options;
        std::vector<Card*> cards;
        for (BotStack* column : game->BotStacks()) {
            for (Card* card : column->Cards()) {
                if (!card->IsFaceDown()) {
                    cards.push_back(card);
                }
            }
        }
        if (!game->DrawStack()->DrawnCards().empty()) {
            cards.push_back(game->DrawStack()->DrawnCards().front());
        }
        for (Card* card : cards) {
            // The automatic move is added beside the column moves below, so one destination can be
            // listed twice and is then more likely to be picked.
            if (auto move = game->DetermineAutoMove(card)) {
                options.push_back(std::move(move));
            }
            CardStack* origin = card->CardStack();
            for (BotStack* column : game->BotStacks()) {
                // A drawn card moves alone, a column card with the run CardsUnder gives. The cast
                // holds because cards were gathered from the draw stack and the columns only.
                std::vector<Card*> run = origin == game->DrawStack()
                                             ? std::vector<Card*>{card}
                                             : static_cast<BotStack*>(origin)->CardsUnder(card);
                auto move = std::make_unique<ToBotStackMove>(game->RuleSet(), origin, column, run);
                if (column != origin && move->IsAllowed()) {
                    options.push_back(std::move(move));
                }
            }
        }
        // The empty check comes first, so the modulo below never divides by zero. Otherwise about
        // one pass in ten draws although other moves exist.
        if (options.empty() || random() % 10 == 0) {
            game->DoMove(std::make_unique<DrawMove>(game->DrawStack(), game->RuleSet()));
        } else {
            game->DoMove(std::move(options[random() % options.size()]));
        }
    }
    return game;
}

void BM_NewGame(benchmark::State& state) {
    quietLog();
    std::int32_t seed = 1;
    // Each pass deals another seed, so the mean covers many deals; destroying the game is timed
    // too.
    for (auto _ : state) {
        Game game(RuleSetModel(), seed++, 3);
        benchmark::DoNotOptimize(game.DrawStack());
    }
}
BENCHMARK(BM_NewGame);

void BM_CannotWin(benchmark::State& state) {
    quietLog();
    Game game(RuleSetModel(), 1, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CannotWin());
    }
}
BENCHMARK(BM_CannotWin);

void BM_SaveText(benchmark::State& state) {
    auto game = playedGame(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Building the model is part of the measured time, as well as writing it.
        std::string text = GameModelJson::Write(game->ToModel());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
// 1000: the longest history a game keeps (Game::MAX_KEPT_MOVES).
BENCHMARK(BM_SaveText)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Into the real store: an SQLite database in a fresh temporary folder.
void BM_SaveCommit(benchmark::State& state) {
    auto game = playedGame(static_cast<int>(state.range(0)));
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavorine-bench-store";
    // Clears what an interrupted run may have left, so the store starts empty.
    std::filesystem::remove_all(dir);
    std::shared_ptr<Platform::IPreferenceStore> store = Platform::SqlitePreferenceStore::Open(dir);
    if (!store) {
        state.SkipWithError("no SQLite store");
        return;
    }
    Platform::Services::SetPreferences(store);
    for (auto _ : state) {
        game->SaveGameModel();
    }
    // The services and then this function let go of the store before its folder is removed.
    Platform::Services::SetPreferences(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveCommit)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Restore(benchmark::State& state) {
    auto game = playedGame(static_cast<int>(state.range(0)));
    std::string text = GameModelJson::Write(game->ToModel());
    for (auto _ : state) {
        auto model = GameModelJson::Read(text);
        // The model is moved into the game, so each pass has to parse the text again and the time
        // covers both reading and restoring.
        Game restored(std::move(*model));
        benchmark::DoNotOptimize(restored.PlayerMoves().data());
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Restore)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
