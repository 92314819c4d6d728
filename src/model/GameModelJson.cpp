#include "model/GameModelJson.h"

#include <algorithm>
#include <cstring>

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

// Writer output straight into a string: the writer reserves room before each run of characters, so
// they are stored with a pointer bump.
class StringOutput {
public:
    using Ch = char;
    explicit StringOutput(std::size_t capacity) { text.resize(capacity); }

    void Reserve(std::size_t count) {
        if (static_cast<std::size_t>(text.size() - used) < count) {
            text.resize(std::max(text.size() * 2, used + count));
        }
    }
    void PutUnsafe(char c) { text[used++] = c; }
    void Put(char c) {
        Reserve(1);
        PutUnsafe(c);
    }
    void Append(std::string_view raw) {
        Reserve(raw.size());
        std::memcpy(text.data() + used, raw.data(), raw.size());
        used += raw.size();
    }
    void Flush() {}
    std::string Take() {
        text.resize(used);
        return std::move(text);
    }

private:
    std::string text;
    std::size_t used = 0;
};

// Found by the writer through argument-dependent lookup.
[[maybe_unused]] void PutReserve(StringOutput& output, std::size_t count) {
    output.Reserve(count);
}
[[maybe_unused]] void PutUnsafe(StringOutput& output, char c) {
    output.PutUnsafe(c);
}

// The writer, with texts made in advance (member names, cards) passed through whole: they make up
// most of a saved game.
class JsonWriter : public rapidjson::Writer<StringOutput> {
public:
    explicit JsonWriter(StringOutput& output) : Writer(output) {}

    void RawKey(std::string_view quotedName) {
        Prefix(rapidjson::kStringType);
        os_->Append(quotedName);
        EndValue(true);
    }
    void RawObject(std::string_view json) {
        Prefix(rapidjson::kObjectType);
        os_->Append(json);
        EndValue(true);
    }
};

// A member name with its quotes, made at compile time: key<"Position">(w).
template <std::size_t N> struct QuotedName {
    char text[N + 1]{};
    constexpr QuotedName(const char (&name)[N]) {
        text[0] = '"';
        for (std::size_t i = 0; i + 1 < N; ++i) {
            text[i + 1] = name[i];
        }
        text[N] = '"';
    }
    constexpr std::string_view View() const { return {text, N + 1}; }
};

template <QuotedName Name> void key(JsonWriter& w) {
    w.RawKey(Name.View());
}

template <typename Enum> void writeEnum(JsonWriter& w, Enum value) {
    w.Int(static_cast<std::int32_t>(value));
}

// Cards make up most of a saved game; their few possible texts are made once.
class CardTexts {
public:
    CardTexts() {
        for (int value = 0; value < VALUES; ++value) {
            for (int color = 0; color < COLORS; ++color) {
                texts[value][color] =
                    R"({"Value":)" + std::to_string(value) + R"(,"Color":)" + std::to_string(color) + "}";
            }
        }
    }
    // nullptr for a rank or suit outside the enumerations.
    const std::string* Find(const CardModel& card) const {
        auto value = static_cast<std::int32_t>(card.Value);
        auto color = static_cast<std::int32_t>(card.Color);
        if (value < 0 || value >= VALUES || color < 0 || color >= COLORS) {
            return nullptr;
        }
        return &texts[value][color];
    }

private:
    static constexpr int VALUES = 13;
    static constexpr int COLORS = 5;
    std::string texts[VALUES][COLORS];
};

void writeCard(JsonWriter& w, const CardModel& card) {
    static const CardTexts TEXTS;
    if (const std::string* text = TEXTS.Find(card)) {
        w.RawObject(*text);
        return;
    }
    w.StartObject();
    key<"Value">(w);
    writeEnum(w, card.Value);
    key<"Color">(w);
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
    key<"$type">(w);
    w.String(kind);
}

void writeStack(JsonWriter& w, const CardStackModel* stack) {
    if (stack == nullptr) {
        w.Null();
        return;
    }
    w.StartObject();
    writeKind(w, stack->KindName());
    key<"Position">(w);
    w.Int(stack->Position);
    key<"Type">(w);
    writeEnum(w, stack->Type);
    key<"Cards">(w);
    writeCards(w, stack->Cards);
    if (const auto* ace = dynamic_cast<const AceStackModel*>(stack)) {
        key<"CardColor">(w);
        writeEnum(w, ace->CardColor);
    } else if (const auto* bot = dynamic_cast<const BotStackModel*>(stack)) {
        key<"VisibleCards">(w);
        writeCards(w, bot->VisibleCards);
    } else if (const auto* draw = dynamic_cast<const DrawStackModel*>(stack)) {
        key<"DrawnCards">(w);
        writeCards(w, draw->DrawnCards);
        key<"CardsPlayed">(w);
        writeCards(w, draw->CardsPlayed);
        key<"CardsToBePlayed">(w);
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
    key<"Type">(w);
    writeEnum(w, ruleSet->Type);
    key<"NumberOfDrawnCards">(w);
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
    key<"Type">(w);
    writeEnum(w, move->Type);
    key<"RuleSet">(w);
    writeRuleSet(w, move->RuleSet);
    if (const auto* ace = dynamic_cast<const ToAceStackMoveModel*>(move)) {
        key<"Origin">(w);
        writeStack(w, ace->Origin.get());
        key<"Destination">(w);
        writeStack(w, ace->Destination.get());
        key<"Card">(w);
        writeOptionalCard(w, ace->Card);
        key<"RevealedCard">(w);
        writeOptionalCard(w, ace->RevealedCard);
    } else if (const auto* bot = dynamic_cast<const ToBotStackMoveModel*>(move)) {
        key<"Origin">(w);
        writeStack(w, bot->Origin.get());
        key<"Destination">(w);
        writeStack(w, bot->Destination.get());
        key<"CardsToMove">(w);
        writeCards(w, bot->CardsToMove);
        key<"RevealedCard">(w);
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
    key<"CardModels">(w);
    writeCards(w, deck->CardModels);
    key<"Type">(w);
    writeEnum(w, deck->Type);
    key<"Seed">(w);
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
    // A move with its two stack records takes about 700 bytes; starting there avoids most regrowth.
    StringOutput output(4096 + 768 * gameModel.PlayerMoves.size());
    JsonWriter w(output);
    w.StartObject();
    key<"RuleSetType">(w);
    writeEnum(w, gameModel.RuleSetType);
    key<"CardStacks">(w);
    w.StartArray();
    for (const auto& stack : gameModel.CardStacks) {
        writeStack(w, stack.get());
    }
    w.EndArray();
    key<"Deck">(w);
    writeDeck(w, gameModel.Deck);
    key<"PlayerMoves">(w);
    w.StartArray();
    for (const auto& move : gameModel.PlayerMoves) {
        writeMove(w, move.get());
    }
    w.EndArray();
    key<"HandicapLevel">(w);
    w.Int(gameModel.HandicapLevel);
    w.EndObject();
    return output.Take();
}

std::optional<GameModel> GameModelJson::Read(std::string_view text) {
    Platform::JsonReader json;
    if (!json.Parse(text, {MAX_TEXT_BYTES, 32})) {
        Platform::Log::Warning("GameModelJson.Read - Unreadable saved game : " + json.Error());
        return std::nullopt;
    }
    GameModel gameModel;
    Reader reader;
    if (!reader.ReadGame(json.Root(), gameModel)) {
        Platform::Log::Warning("GameModelJson.Read - Unreadable saved game : " + reader.Error);
        return std::nullopt;
    }
    return gameModel;
}

} // namespace Quorvel::Model
