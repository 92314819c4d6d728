#include "model/GameModelJson.h"

#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/ToAceStackMoveModel.h"
#include "model/ToBotStackMoveModel.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

constexpr const char* KIND_MEMBER = "$type";

// ---- writing ------------------------------------------------------------------------------------

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

template <std::size_t N> void key(JsonWriter& w, const char (&name)[N]) {
    w.Key(name, N - 1);
}

template <typename Enum> void writeEnum(JsonWriter& w, Enum value) {
    w.Int(static_cast<std::int32_t>(value));
}

void writeCard(JsonWriter& w, const CardModel& card) {
    w.StartObject();
    key(w, "Value");
    writeEnum(w, card.Value);
    key(w, "Color");
    writeEnum(w, card.Color);
    w.EndObject();
}

void writeOptionalCard(JsonWriter& w, const std::optional<CardModel>& card) {
    if (card) {
        writeCard(w, *card);
    } else {
        w.Null();
    }
}

void writeCards(JsonWriter& w, const std::vector<CardModel>& cards) {
    w.StartArray();
    for (const CardModel& card : cards) {
        writeCard(w, card);
    }
    w.EndArray();
}

void writeKind(JsonWriter& w, const char* kind) {
    w.Key(KIND_MEMBER);
    w.String(kind);
}

void writeStack(JsonWriter& w, const CardStackModel* stack) {
    if (stack == nullptr) {
        w.Null();
        return;
    }
    w.StartObject();
    writeKind(w, stack->KindName());
    key(w, "Position");
    w.Int(stack->Position);
    key(w, "Type");
    writeEnum(w, stack->Type);
    key(w, "Cards");
    writeCards(w, stack->Cards);
    if (const auto* ace = dynamic_cast<const AceStackModel*>(stack)) {
        key(w, "CardColor");
        writeEnum(w, ace->CardColor);
    } else if (const auto* bot = dynamic_cast<const BotStackModel*>(stack)) {
        key(w, "VisibleCards");
        writeCards(w, bot->VisibleCards);
    } else if (const auto* draw = dynamic_cast<const DrawStackModel*>(stack)) {
        key(w, "DrawnCards");
        writeCards(w, draw->DrawnCards);
        key(w, "CardsPlayed");
        writeCards(w, draw->CardsPlayed);
        key(w, "CardsToBePlayed");
        writeCards(w, draw->CardsToBePlayed);
    }
    w.EndObject();
}

void writeRuleSet(JsonWriter& w, const std::optional<RuleSetModel>& ruleSet) {
    if (!ruleSet) {
        w.Null();
        return;
    }
    w.StartObject();
    key(w, "Type");
    writeEnum(w, ruleSet->Type);
    key(w, "NumberOfDrawnCards");
    w.Int(ruleSet->NumberOfDrawnCards);
    w.EndObject();
}

void writeMove(JsonWriter& w, const PlayerMoveModel* move) {
    if (move == nullptr) {
        w.Null();
        return;
    }
    w.StartObject();
    writeKind(w, move->KindName());
    key(w, "Type");
    writeEnum(w, move->Type);
    key(w, "RuleSet");
    writeRuleSet(w, move->RuleSet);
    if (const auto* ace = dynamic_cast<const ToAceStackMoveModel*>(move)) {
        key(w, "Origin");
        writeStack(w, ace->Origin.get());
        key(w, "Destination");
        writeStack(w, ace->Destination.get());
        key(w, "Card");
        writeOptionalCard(w, ace->Card);
        key(w, "RevealedCard");
        writeOptionalCard(w, ace->RevealedCard);
    } else if (const auto* bot = dynamic_cast<const ToBotStackMoveModel*>(move)) {
        key(w, "Origin");
        writeStack(w, bot->Origin.get());
        key(w, "Destination");
        writeStack(w, bot->Destination.get());
        key(w, "CardsToMove");
        writeCards(w, bot->CardsToMove);
        key(w, "RevealedCard");
        writeOptionalCard(w, bot->RevealedCard);
    }
    w.EndObject();
}

void writeDeck(JsonWriter& w, const std::optional<DeckModel>& deck) {
    if (!deck) {
        w.Null();
        return;
    }
    w.StartObject();
    key(w, "CardModels");
    writeCards(w, deck->CardModels);
    key(w, "Type");
    writeEnum(w, deck->Type);
    key(w, "Seed");
    w.Int(deck->Seed);
    w.EndObject();
}

// ---- reading ------------------------------------------------------------------------------------

using Value = rapidjson::Value;

// Reads the document into records. Each step answers false (with the reason kept) when the text is
// mistyped; members that are missing keep the record's default, unknown members are ignored.
class Reader {
public:
    std::string Error;

    bool ReadGame(const Value& root, GameModel& game) {
        if (!root.IsObject()) {
            return fail("the text is not an object");
        }
        if (!readEnum(root, "RuleSetType", game.RuleSetType) ||
            !readInt(root, "HandicapLevel", game.HandicapLevel)) {
            return false;
        }
        if (const Value* stacks = member(root, "CardStacks")) {
            if (!stacks->IsArray()) {
                return fail("CardStacks is not an array");
            }
            if (stacks->Size() > MAX_STACK_RECORDS_IN_TEXT) {
                return fail("too many stack records");
            }
            for (const Value& element : stacks->GetArray()) {
                std::unique_ptr<CardStackModel> stack;
                if (!readStack(element, stack)) {
                    return false;
                }
                game.CardStacks.push_back(std::move(stack));
            }
        }
        if (const Value* deck = member(root, "Deck")) {
            if (!readDeck(*deck, game.Deck)) {
                return false;
            }
        }
        if (const Value* moves = member(root, "PlayerMoves")) {
            if (!moves->IsArray()) {
                return fail("PlayerMoves is not an array");
            }
            game.PlayerMoves.reserve(moves->Size());
            for (const Value& element : moves->GetArray()) {
                std::unique_ptr<PlayerMoveModel> move;
                if (!readMove(element, move)) {
                    return false;
                }
                game.PlayerMoves.push_back(std::move(move));
            }
        }
        return true;
    }

private:
    static constexpr std::size_t MAX_STACK_RECORDS_IN_TEXT = GameModelJson::MAX_STACK_RECORDS;

    bool fail(std::string reason) {
        Error = std::move(reason);
        return false;
    }

    // The member's value, or nullptr when it is missing or null (both read as absent).
    static const Value* member(const Value& object, const char* name) {
        auto it = object.FindMember(name);
        if (it == object.MemberEnd() || it->value.IsNull()) {
            return nullptr;
        }
        return &it->value;
    }

    bool readInt(const Value& object, const char* name, std::int32_t& out) {
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsInt()) {
            return fail(std::string(name) + " is not a 32-bit integer");
        }
        out = v->GetInt();
        return true;
    }

    template <typename Enum> bool readEnum(const Value& object, const char* name, Enum& out) {
        auto raw = static_cast<std::int32_t>(out);
        if (!readInt(object, name, raw)) {
            return false;
        }
        out = static_cast<Enum>(raw);
        return true;
    }

    bool readCard(const Value& v, CardModel& card) {
        if (!v.IsObject()) {
            return fail("a card is not an object");
        }
        return readEnum(v, "Value", card.Value) && readEnum(v, "Color", card.Color);
    }

    bool readOptionalCard(const Value& object, const char* name, std::optional<CardModel>& out) {
        const Value* v = member(object, name);
        if (v == nullptr) {
            out.reset();
            return true;
        }
        CardModel card(CardValue::Two, CardColor::Club);
        if (!readCard(*v, card)) {
            return false;
        }
        out = card;
        return true;
    }

    bool readCards(const Value& object, const char* name, std::vector<CardModel>& out) {
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsArray()) {
            return fail(std::string(name) + " is not an array");
        }
        if (v->Size() > GameModelJson::MAX_CARDS_IN_LIST) {
            return fail(std::string(name) + " lists more cards than a deck holds");
        }
        out.reserve(v->Size());
        for (const Value& element : v->GetArray()) {
            CardModel card(CardValue::Two, CardColor::Club);
            if (!readCard(element, card)) {
                return false;
            }
            out.push_back(card);
        }
        return true;
    }

    // Null when the kind member is missing; false when it is not a text.
    bool readKind(const Value& v, std::string_view& kind) {
        auto it = v.FindMember(KIND_MEMBER);
        if (it == v.MemberEnd()) {
            kind = {};
            return true;
        }
        if (!it->value.IsString()) {
            return fail("a record kind is not a text");
        }
        kind = std::string_view(it->value.GetString(), it->value.GetStringLength());
        return true;
    }

    // A stack record of a kind this program does not know, or none, reads as absent.
    bool readStack(const Value& v, std::unique_ptr<CardStackModel>& out) {
        out.reset();
        if (v.IsNull()) {
            return true;
        }
        if (!v.IsObject()) {
            return fail("a stack record is not an object");
        }
        std::string_view kind;
        if (!readKind(v, kind)) {
            return false;
        }
        std::unique_ptr<CardStackModel> stack;
        if (kind == "AceStackModel") {
            auto ace = std::make_unique<AceStackModel>();
            if (!readEnum(v, "CardColor", ace->CardColor)) {
                return false;
            }
            stack = std::move(ace);
        } else if (kind == "BotStackModel") {
            auto bot = std::make_unique<BotStackModel>();
            if (!readCards(v, "VisibleCards", bot->VisibleCards)) {
                return false;
            }
            stack = std::move(bot);
        } else if (kind == "DrawStackModel") {
            auto draw = std::make_unique<DrawStackModel>();
            if (!readCards(v, "DrawnCards", draw->DrawnCards) ||
                !readCards(v, "CardsPlayed", draw->CardsPlayed) ||
                !readCards(v, "CardsToBePlayed", draw->CardsToBePlayed)) {
                return false;
            }
            stack = std::move(draw);
        } else if (kind == "CardStackModel") {
            stack = std::make_unique<CardStackModel>();
        } else {
            return true;
        }
        if (!readInt(v, "Position", stack->Position) || !readEnum(v, "Type", stack->Type) ||
            !readCards(v, "Cards", stack->Cards)) {
            return false;
        }
        out = std::move(stack);
        return true;
    }

    // A stack member declared as a foundation or column: a record of another kind reads as absent.
    template <typename Derived>
    bool readTypedStack(const Value& object, const char* name, std::unique_ptr<Derived>& out) {
        out.reset();
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        std::unique_ptr<CardStackModel> stack;
        if (!readStack(*v, stack)) {
            return false;
        }
        if (auto* typed = dynamic_cast<Derived*>(stack.get())) {
            stack.release();
            out.reset(typed);
        }
        return true;
    }

    bool readRuleSet(const Value& object, std::optional<RuleSetModel>& out) {
        const Value* v = member(object, "RuleSet");
        if (v == nullptr) {
            out.reset();
            return true;
        }
        if (!v->IsObject()) {
            return fail("a rule set is not an object");
        }
        RuleSetModel ruleSet;
        if (!readEnum(*v, "Type", ruleSet.Type) ||
            !readInt(*v, "NumberOfDrawnCards", ruleSet.NumberOfDrawnCards)) {
            return false;
        }
        out = ruleSet;
        return true;
    }

    bool readMove(const Value& v, std::unique_ptr<PlayerMoveModel>& out) {
        out.reset();
        if (v.IsNull()) {
            return true;
        }
        if (!v.IsObject()) {
            return fail("a move record is not an object");
        }
        std::string_view kind;
        if (!readKind(v, kind)) {
            return false;
        }
        std::unique_ptr<PlayerMoveModel> move;
        if (kind == "DrawMoveModel") {
            move = std::make_unique<DrawMoveModel>();
        } else if (kind == "ToAceStackMoveModel") {
            auto ace = std::make_unique<ToAceStackMoveModel>();
            if (!readStackMember(v, "Origin", ace->Origin) ||
                !readTypedStack(v, "Destination", ace->Destination) ||
                !readOptionalCard(v, "Card", ace->Card) ||
                !readOptionalCard(v, "RevealedCard", ace->RevealedCard)) {
                return false;
            }
            move = std::move(ace);
        } else if (kind == "ToBotStackMoveModel") {
            auto bot = std::make_unique<ToBotStackMoveModel>();
            if (!readStackMember(v, "Origin", bot->Origin) ||
                !readTypedStack(v, "Destination", bot->Destination) ||
                !readCards(v, "CardsToMove", bot->CardsToMove) ||
                !readOptionalCard(v, "RevealedCard", bot->RevealedCard)) {
                return false;
            }
            move = std::move(bot);
        } else if (kind == "PlayerMoveModel") {
            move = std::make_unique<PlayerMoveModel>();
        } else {
            return true;
        }
        if (!readEnum(v, "Type", move->Type) || !readRuleSet(v, move->RuleSet)) {
            return false;
        }
        out = std::move(move);
        return true;
    }

    bool readStackMember(const Value& object, const char* name, std::unique_ptr<CardStackModel>& out) {
        out.reset();
        const Value* v = member(object, name);
        return v == nullptr || readStack(*v, out);
    }

    bool readDeck(const Value& v, std::optional<DeckModel>& out) {
        if (!v.IsObject()) {
            return fail("the deck is not an object");
        }
        DeckModel deck(DeckType::Deck52, 0);
        if (!readCards(v, "CardModels", deck.CardModels) || !readEnum(v, "Type", deck.Type) ||
            !readInt(v, "Seed", deck.Seed)) {
            return false;
        }
        out = std::move(deck);
        return true;
    }
};

} // namespace

std::string GameModelJson::Write(const GameModel& gameModel) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    key(w, "RuleSetType");
    writeEnum(w, gameModel.RuleSetType);
    key(w, "CardStacks");
    w.StartArray();
    for (const auto& stack : gameModel.CardStacks) {
        writeStack(w, stack.get());
    }
    w.EndArray();
    key(w, "Deck");
    writeDeck(w, gameModel.Deck);
    key(w, "PlayerMoves");
    w.StartArray();
    for (const auto& move : gameModel.PlayerMoves) {
        writeMove(w, move.get());
    }
    w.EndArray();
    key(w, "HandicapLevel");
    w.Int(gameModel.HandicapLevel);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<GameModel> GameModelJson::Read(std::string_view text) {
    rapidjson::Document document;
    std::string error;
    if (!Platform::JsonReader::Parse(text, document, {MAX_TEXT_BYTES, 32}, error)) {
        Platform::Log::Warning("GameModelJson.Read - Unreadable saved game : " + error);
        return std::nullopt;
    }
    GameModel gameModel;
    Reader reader;
    if (!reader.ReadGame(document, gameModel)) {
        Platform::Log::Warning("GameModelJson.Read - Unreadable saved game : " + reader.Error);
        return std::nullopt;
    }
    return gameModel;
}

} // namespace Quorvel::Model
