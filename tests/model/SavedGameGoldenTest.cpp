// The stored text of a short fixed game, byte for byte: every record kind, every member in the
// order it is written. A change of the stored form (a member renamed, moved or added) fails here
// and must be a deliberate one, with docs/save-format.md and the file below updated together.
// On a mismatch the text written is left in the build folder for comparison.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "controller/ToBotStackMove.h"
#include "model/GameModelJson.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"

using Quorvel::Controller::Card;
using Quorvel::Controller::DrawMove;
using Quorvel::Controller::Game;
using Quorvel::Controller::ToBotStackMove;
using Quorvel::Model::GameModelJson;

namespace {

const std::filesystem::path GOLDEN =
    std::filesystem::path(TAVORINE_SOURCE_DIR) / "tests/model/golden/short-game.json";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seed 1 without easing: its two open Aces to the foundations (one of them uncovers a card), the
// first column move a tap finds, and 25 draws (the last one turns the pile over).
// A minute and a half passes between the first move and the second.
std::string shortGameText() {
    auto clock = std::make_shared<Platform::ManualClock>();
    Platform::Services::SetClock(clock);
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    for (int column : {1, 2}) {
        EXPECT_TRUE(game.DoMove(
            game.DetermineAutoMove(game.BotStacks()[static_cast<std::size_t>(column - 1)]->BotCard())));
        clock->Advance(90.25);
    }
    bool columnMove = false;
    for (const auto* column : game.BotStacks()) {
        for (Card* card : column->Cards()) {
            auto move = card->IsFaceDown() || columnMove ? nullptr : game.DetermineAutoMove(card);
            if (dynamic_cast<ToBotStackMove*>(move.get()) != nullptr) {
                columnMove = game.DoMove(std::move(move));
            }
        }
    }
    EXPECT_TRUE(columnMove);
    for (int i = 0; i < 25; ++i) {
        EXPECT_TRUE(game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet())));
    }
    Platform::Services::SetClock(nullptr);
    return GameModelJson::Write(game.ToModel());
}

} // namespace

TEST(SavedGameGolden, AShortGameIsWrittenExactlyAsStored) {
    Platform::LogCapture log;
    std::string text = shortGameText();
    std::string golden = readFile(GOLDEN);
    if (text != golden) {
        std::ofstream(std::filesystem::path(TAVORINE_BINARY_DIR) / "short-game.actual.json", std::ios::binary)
            << text;
    }
    ASSERT_EQ(text.size(), golden.size());
    std::size_t first = 0;
    while (first < text.size() && text[first] == golden[first]) {
        ++first;
    }
    EXPECT_EQ(first, text.size()) << "first difference at byte " << first << ": ..."
                                  << text.substr(first < 40 ? 0 : first - 40, 80);
    // It reads back to the same text and restores the game with all its moves.
    auto model = GameModelJson::Read(golden);
    ASSERT_TRUE(model);
    EXPECT_EQ(GameModelJson::Write(*model), golden);
    Game restored(std::move(*model));
    EXPECT_TRUE(restored.IsPlayable());
    EXPECT_EQ(restored.PlayerMoves().size(), 28u);
    // Every record kind is in it.
    for (const char* kind : {"AceStackModel", "BotStackModel", "DrawStackModel", "DrawMoveModel",
                             "ToAceStackMoveModel", "ToBotStackMoveModel", R"("TurnedOver":true)",
                             R"("TurnedOver":false)", R"("RevealedCard":null)", R"("RevealedCard":{)"}) {
        EXPECT_NE(golden.find(kind), std::string::npos) << kind;
    }
}
