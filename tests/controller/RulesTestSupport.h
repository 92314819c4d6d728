#pragma once

// Small helpers shared by the rules tests: card shorthand ("AH", "10S", "#7C" for face down),
// board set-up by hand, and stand-ins for the platform services.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controller/Game.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace RulesTest {

using namespace Quorvel::Controller;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardModel;
using Quorvel::Model::CardValue;

// "AH" is the Ace of Hearts, "10S" the Ten of Spades, "KC" the King of Clubs.
inline CardModel Model(const std::string& name) {
    static const std::map<std::string, CardValue> RANKS = {
        {"2", CardValue::Two},  {"3", CardValue::Three}, {"4", CardValue::Four},  {"5", CardValue::Five},
        {"6", CardValue::Six},  {"7", CardValue::Seven}, {"8", CardValue::Eight}, {"9", CardValue::Nine},
        {"10", CardValue::Ten}, {"J", CardValue::Jack},  {"Q", CardValue::Queen}, {"K", CardValue::King},
        {"A", CardValue::Ace}};
    static const std::map<char, CardColor> SUITS = {
        {'C', CardColor::Club}, {'S', CardColor::Spades}, {'H', CardColor::Heart}, {'D', CardColor::Diamond}};
    return CardModel(RANKS.at(name.substr(0, name.size() - 1)), SUITS.at(name.back()));
}

inline std::string Name(const CardModel& model) {
    static const char* RANKS[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* SUITS = "CSHD";
    auto rank = static_cast<int>(model.Value);
    auto suit = static_cast<int>(model.Color);
    if (rank < 0 || rank > 12 || suit < 0 || suit > 3) {
        return "?";
    }
    return std::string(RANKS[rank]) + SUITS[suit];
}

inline std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Space-separated shorthand of the cards, e.g. "7H QC 6D"; face-down cards get a '#' when
// `showFaces` is set.
inline std::string Names(const std::vector<Card*>& cards, bool showFaces = false) {
    std::string text;
    for (const Card* card : cards) {
        if (!text.empty()) {
            text += ' ';
        }
        text += (showFaces && card->IsFaceDown() ? "#" : "") + Name(card->Model());
    }
    return text;
}

inline std::string Names(const std::vector<CardModel>& cards) {
    std::string text;
    for (const CardModel& card : cards) {
        text += (text.empty() ? "" : " ") + Name(card);
    }
    return text;
}

inline Card* Find(Game& game, const std::string& name) {
    return game.Deck().GetCard(Model(name));
}

// Takes every card off every stack of the game, so that a test can lay out its own board.
inline void ClearBoard(Game& game) {
    for (const auto& stack : game.CardStacks()) {
        std::vector<Card*> cards = stack->Cards();
        for (Card* card : cards) {
            stack->RemoveCard(card);
        }
    }
    for (AceStack* foundation : game.AceStacks()) {
        foundation->CardColor = CardColor::None;
    }
}

// Moves the named cards (deepest first) onto a foundation or column, "#" marking face down.
// A foundation takes the suit of its first card.
inline void Lay(Game& game, CardStack& stack, const std::string& cards) {
    for (const std::string& word : Split(cards)) {
        bool faceDown = word[0] == '#';
        Card* card = Find(game, faceDown ? word.substr(1) : word);
        if (card->CardStack() != nullptr) {
            card->CardStack()->RemoveCard(card);
        }
        stack.AddCard(card);
        if (card->IsFaceDown() != faceDown) {
            card->Flip();
        }
        card->WasFlip = false;
    }
    if (auto* foundation = dynamic_cast<AceStack*>(&stack); foundation && !foundation->Cards().empty()) {
        foundation->CardColor = foundation->Cards().front()->CardColor();
    }
}

inline AceStack& Foundation(Game& game, int position) {
    return *game.AceStacks().at(static_cast<std::size_t>(position));
}

inline BotStack& Column(Game& game, int position) {
    return *game.BotStacks().at(static_cast<std::size_t>(position - 1));
}

// An in-memory store that counts what the game asks of it.
class RecordingStore final : public Platform::IPreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++SetCount;
        Calls.push_back("Set " + key);
    }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    bool Save() override {
        ++SaveCount;
        Calls.push_back("Save");
        return true;
    }

    int SetCount = 0;
    int SaveCount = 0;
    std::vector<std::string> Calls;

private:
    std::map<std::string, std::string> values;
};

class FixedClock final : public Platform::IClock {
public:
    explicit FixedClock(std::int32_t ticks) : ticks(ticks) {}
    std::int32_t TickCount() const override { return ticks; }
    std::int64_t UnixTimeSeconds() const override { return 1700000000; }
    double MonotonicSeconds() const override { return 0.0; }

private:
    std::int32_t ticks;
};

// Installs a fresh recording store (and captures the log) for each test, and puts the services back.
class RulesFixture : public ::testing::Test {
protected:
    RulesFixture() : store(std::make_shared<RecordingStore>()) { Platform::Services::SetPreferences(store); }
    ~RulesFixture() override { Platform::Services::Reset(); }

    std::string SavedText() const { return store->GetString(Game::PLAYER_PREF_SAVE_JSON, ""); }

    std::shared_ptr<RecordingStore> store;
    Platform::LogCapture log;
};

} // namespace RulesTest
