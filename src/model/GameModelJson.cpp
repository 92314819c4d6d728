/*
 * Turns a saved game into one line of JSON and back. The write functions walk the record top down,
 * each emitting one complete value, and mark stacks and moves with their kind. Reader goes the
 * other way: it picks the derived record by that kind, fills it over its defaults, and stops at
 * the first mistyped or oversized member with the reason in Error. A missing member and a null one
 * count alike, except for the kind. The member names and kind strings occur in both halves and
 * have to be changed together.
 */
#include "model/GameModelJson.h"

#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/ToAceStackMoveModel.h"
#include "model/ToBotStackMoveModel.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

// Holds the KindName of a stack or move record. The reader looks it up by name, so its place in
// the object does not matter.
constexpr std::string_view KIND_MEMBER = "$type";

// ---- writing ------------------------------------------------------------------------------------

using JsonWriter = Platform::JsonWriter;

// Enumerations are stored as numbers, so renumbering one changes the meaning of games already
// saved.
template <typename Enum> void writeEnum(JsonWriter& w, Enum value) {
    w.Int(static_cast<std::int32_t>(value));
}

// Cards make up most of a saved game; their few possible texts are made once.
class CardTexts {
public:
    // Makes 13 * 5 = 65 texts; the Ace of Clubs, for example, is {"Value":12,"Color":0}. The
    // members stand in the same order as in writeCard's long form, so a card has one layout
    // whichever way it was written.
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
        // readEnum accepts any 32-bit number, so a loaded card can hold a rank of -1 or 99, which
        // would index outside the table.
        if (value < 0 || value >= VALUES || color < 0 || color >= COLORS) {
            return nullptr;
        }
        return &texts[value][color];
    }

private:
    // The highest numbers plus one: Ace is 12 and None is 4. An added rank or suit needs a larger
    // bound here to get a prepared text; until then it takes the longer path in writeCard.
    static constexpr int VALUES = 13;
    static constexpr int COLORS = 5;
    std::string texts[VALUES][COLORS];
};

void writeCard(JsonWriter& w, const CardModel& card) {
    // Built on the first call and kept for the rest of the program, so the pointers Find gives out
    // stay valid.
    static const CardTexts TEXTS;
    if (const std::string* text = TEXTS.Find(card)) {
        w.RawValue(*text);
        return;
    }
    // A card outside the table keeps its odd numbers in the text, so saving a loaded game does not
    // alter it.
    w.StartObject();
    w.Key("Value");
    writeEnum(w, card.Value);
    w.Key("Color");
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

// Also used for the Origin and Destination of a move, so such a move carries full stack records of
// its own. An absent stack becomes null, which in CardStacks keeps the later elements at their
// index.
void writeStack(JsonWriter& w, const CardStackModel* stack) {
    if (stack == nullptr) {
        w.Null();
        return;
    }
    w.StartObject();
    writeKind(w, stack->KindName());
    w.Key("Position");
    w.Int(stack->Position);
    w.Key("Type");
    writeEnum(w, stack->Type);
    w.Key("Cards");
    writeCards(w, stack->Cards);
    // A plain CardStackModel matches none of these and gets the shared members only. A new derived
    // record needs a branch here and one in readStack, else its own members are not written and
    // its kind reads as absent.
    if (const auto* ace = dynamic_cast<const AceStackModel*>(stack)) {
        w.Key("CardColor");
        writeEnum(w, ace->CardColor);
    } else if (const auto* bot = dynamic_cast<const BotStackModel*>(stack)) {
        w.Key("VisibleCards");
        writeCards(w, bot->VisibleCards);
    } else if (const auto* draw = dynamic_cast<const DrawStackModel*>(stack)) {
        w.Key("DrawnCards");
        writeCards(w, draw->DrawnCards);
        w.Key("CardsPlayed");
        writeCards(w, draw->CardsPlayed);
        w.Key("CardsToBePlayed");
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
    w.Key("Type");
    writeEnum(w, ruleSet->Type);
    w.Key("NumberOfDrawnCards");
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
    w.Key("Type");
    writeEnum(w, move->Type);
    w.Key("RuleSet");
    writeRuleSet(w, move->RuleSet);
    // The static casts rest on Kind() agreeing with the real type of the record: a record
    // constructed with the wrong PlayerMoveKind would be read as a type it is not.
    if (move->Kind() == PlayerMoveKind::ToAceStack) {
        const auto* ace = static_cast<const ToAceStackMoveModel*>(move);
        w.Key("Origin");
        writeStack(w, ace->Origin.get());
        w.Key("Destination");
        writeStack(w, ace->Destination.get());
        w.Key("Card");
        writeOptionalCard(w, ace->Card);
        w.Key("RevealedCard");
        writeOptionalCard(w, ace->RevealedCard);
    } else if (move->Kind() == PlayerMoveKind::ToBotStack) {
        const auto* bot = static_cast<const ToBotStackMoveModel*>(move);
        w.Key("Origin");
        writeStack(w, bot->Origin.get());
        w.Key("Destination");
        writeStack(w, bot->Destination.get());
        w.Key("CardsToMove");
        writeCards(w, bot->CardsToMove);
        w.Key("RevealedCard");
        writeOptionalCard(w, bot->RevealedCard);
    } else if (move->Kind() == PlayerMoveKind::Draw) {
        const auto* draw = static_cast<const DrawMoveModel*>(move);
        w.Key("TurnedOver");
        if (draw->TurnedOver) {
            w.Bool(*draw->TurnedOver);
        } else {
            w.Null();
        }
        w.Key("DrawnCardsBefore");
        if (draw->DrawnCardsBefore) {
            w.Int(*draw->DrawnCardsBefore);
        } else {
            w.Null();
        }
        // Only in texts of a rule that turns several cards a tap: others keep their earlier form.
        if (draw->CardsTurned) {
            w.Key("CardsTurned");
            w.Int(*draw->CardsTurned);
        }
    }
    w.EndObject();
}

void writeDeck(JsonWriter& w, const std::optional<DeckModel>& deck) {
    if (!deck) {
        w.Null();
        return;
    }
    w.StartObject();
    w.Key("CardModels");
    writeCards(w, deck->CardModels);
    w.Key("Type");
    writeEnum(w, deck->Type);
    w.Key("Seed");
    w.Int(deck->Seed);
    w.EndObject();
}

// ---- reading ------------------------------------------------------------------------------------

using Value = Platform::JsonValue;

// Reads the document into records. Each step answers false (with the reason kept) when the text is
// mistyped; members that are missing keep the record's default, unknown members are ignored.
class Reader {
public:
    std::string Error;

    // Fills game in place, so a false answer can leave it half filled; Read then drops the record
    // and returns nothing.
    bool ReadGame(const Value& root, GameModel& game) {
        if (!root.IsObject()) {
            return fail("the text is not an object");
        }
        std::optional<bool> owed;
        if (!readEnum(root, "RuleSetType", game.RuleSetType) ||
            !readInt(root, "HandicapLevel", game.HandicapLevel) ||
            !readOptionalBool(root, "CelebrationOwed", owed) ||
            !readOptionalInt(root, "PlayMilliseconds", game.PlayMilliseconds)) {
            return false;
        }
        // A negative time has no meaning, so it is dropped like an unknown one instead of refusing
        // the whole game: -5 leaves the member absent.
        if (game.PlayMilliseconds && *game.PlayMilliseconds < 0) {
            game.PlayMilliseconds.reset();
        }
        game.CelebrationOwed = owed.value_or(false);
        if (const Value* stacks = member(root, "CardStacks")) {
            if (!stacks->IsArray()) {
                return fail("CardStacks is not an array");
            }
            // Checked before any element is read, so an oversized list costs no record building.
            // Exactly 64 records still pass.
            if (stacks->Size() > GameModelJson::MAX_STACK_RECORDS) {
                return fail("too many stack records");
            }
            for (const Value& element : stacks->Elements()) {
                std::unique_ptr<CardStackModel> stack;
                if (!readStack(element, stack)) {
                    return false;
                }
                // An unknown or null record is pushed as a null pointer, so the stacks after it
                // keep their index in the list.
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
            // Moves have no count limit of their own; the size limit on the text bounds them.
            game.PlayerMoves.reserve(moves->Size());
            for (const Value& element : moves->Elements()) {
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
    bool fail(std::string reason) {
        Error = std::move(reason);
        return false;
    }

    // The member's value, or nullptr when it is missing or null (both read as absent).
    static const Value* member(const Value& object, std::string_view name) {
        const Value* value = object.Member(name);
        return value == nullptr || value->IsNull() ? nullptr : value;
    }

    // A missing member leaves out untouched and counts as success, so the caller must have put the
    // default there beforehand.
    bool readInt(const Value& object, std::string_view name, std::int32_t& out) {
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

    bool readOptionalInt(const Value& object, std::string_view name, std::optional<std::int32_t>& out) {
        out.reset();
        // Asked first because readInt answers true for a missing member as well, and a stored 0
        // could then not be told from absent.
        if (member(object, name) == nullptr) {
            return true;
        }
        std::int32_t value = 0;
        if (!readInt(object, name, value)) {
            return false;
        }
        out = value;
        return true;
    }

    bool readOptionalBool(const Value& object, std::string_view name, std::optional<bool>& out) {
        out.reset();
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsBool()) {
            return fail(std::string(name) + " is not true or false");
        }
        out = v->GetBool();
        return true;
    }

    template <typename Enum> bool readEnum(const Value& object, std::string_view name, Enum& out) {
        // Starts from the present value so that a missing member gives it back unchanged. The
        // number is not checked against the enumeration: a rank of 99 is kept as 99, and writeCard
        // writes it back.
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
        // A missing rank or suit keeps what the caller put in card: an empty object over a Two of
        // Clubs reads as the Two of Clubs. Unlike a null stack or move, a null element of a card
        // list is refused by the test above.
        return readEnum(v, "Value", card.Value) && readEnum(v, "Color", card.Color);
    }

    bool readOptionalCard(const Value& object, std::string_view name, std::optional<CardModel>& out) {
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

    // Appends to out without clearing it, so callers hand in the empty list of a new record. On a
    // bad card the list stays partly filled, and the caller then gives up the record that holds
    // it.
    bool readCards(const Value& object, std::string_view name, std::vector<CardModel>& out) {
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsArray()) {
            return fail(std::string(name) + " is not an array");
        }
        // The limit is per list: 52 entries pass, 53 refuse the game. It also keeps the reserve
        // below small.
        if (v->Size() > GameModelJson::MAX_CARDS_IN_LIST) {
            return fail(std::string(name) + " lists more cards than a deck holds");
        }
        out.reserve(v->Size());
        for (const Value& element : v->Elements()) {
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
        // Looked up directly, not through member(), so a kind that is null is not taken for a
        // missing one and fails as not being a text.
        const Value* value = v.Member(KIND_MEMBER);
        if (value == nullptr) {
            kind = {};
            return true;
        }
        if (!value->IsString()) {
            return fail("a record kind is not a text");
        }
        kind = value->GetString();
        return true;
    }

    // A stack record of a kind this program does not know, or none, reads as absent.
    bool readStack(const Value& v, std::unique_ptr<CardStackModel>& out) {
        // Reset first and assigned last, so out is null on failure as well as for an unknown kind.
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
            // Unknown or missing kind: success with out left null. The record's members are not
            // looked at, so mistakes inside them cannot fail the read.
            return true;
        }
        // The shared members are read in one place for the known kinds, through the base pointer.
        // Where one is missing, the default of the new record stands.
        if (!readInt(v, "Position", stack->Position) || !readEnum(v, "Type", stack->Type) ||
            !readCards(v, "Cards", stack->Cards)) {
            return false;
        }
        out = std::move(stack);
        return true;
    }

    // A stack member declared as a foundation or column: a record of another kind reads as absent.
    template <typename Derived>
    bool readTypedStack(const Value& object, std::string_view name, std::unique_ptr<Derived>& out) {
        out.reset();
        const Value* v = member(object, name);
        if (v == nullptr) {
            return true;
        }
        std::unique_ptr<CardStackModel> stack;
        if (!readStack(*v, stack)) {
            return false;
        }
        // The cast only looks; ownership passes in the next two lines, release before reset, so
        // that one pointer owns the record. When the cast fails, stack still owns it and destroys
        // it on return.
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
            auto draw = std::make_unique<DrawMoveModel>();
            if (!readOptionalBool(v, "TurnedOver", draw->TurnedOver) ||
                !readOptionalInt(v, "DrawnCardsBefore", draw->DrawnCardsBefore) ||
                !readOptionalInt(v, "CardsTurned", draw->CardsTurned)) {
                return false;
            }
            move = std::move(draw);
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
        // Read last, as these members are common to the known kinds; a missing Type keeps what the
        // record was constructed with.
        if (!readEnum(v, "Type", move->Type) || !readRuleSet(v, move->RuleSet)) {
            return false;
        }
        out = std::move(move);
        return true;
    }

    // Origin may be any known kind of stack, so no cast follows as in readTypedStack. One of an
    // unknown kind leaves out null, and the move is still read.
    bool readStackMember(const Value& object, std::string_view name, std::unique_ptr<CardStackModel>& out) {
        out.reset();
        const Value* v = member(object, name);
        return v == nullptr || readStack(*v, out);
    }

    bool readDeck(const Value& v, std::optional<DeckModel>& out) {
        if (!v.IsObject()) {
            return fail("the deck is not an object");
        }
        // These are the values a missing Type or Seed keeps. An empty object therefore gives a
        // deck that is present but has no cards.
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

// The starting size grows with the history: 300 moves give 4096 + 768 * 300 = 234496 bytes. It is
// a size to begin with and not a limit.
std::string GameModelJson::Write(const GameModel& gameModel) {
    // A move with its two stack records takes about 700 bytes; starting there avoids most regrowth.
    JsonWriter w(4096 + 768 * gameModel.PlayerMoves.size());
    w.StartObject();
    w.Key("RuleSetType");
    writeEnum(w, gameModel.RuleSetType);
    w.Key("CardStacks");
    w.StartArray();
    for (const auto& stack : gameModel.CardStacks) {
        writeStack(w, stack.get());
    }
    w.EndArray();
    w.Key("Deck");
    writeDeck(w, gameModel.Deck);
    w.Key("PlayerMoves");
    w.StartArray();
    for (const auto& move : gameModel.PlayerMoves) {
        writeMove(w, move.get());
    }
    w.EndArray();
    w.Key("HandicapLevel");
    w.Int(gameModel.HandicapLevel);
    // Only once a move was made: a fresh deal keeps the text it always had.
    if (gameModel.PlayMilliseconds && !gameModel.PlayerMoves.empty()) {
        // A time kept without moves is therefore lost in a round trip and reads back as absent.
        w.Key("PlayMilliseconds");
        w.Int(*gameModel.PlayMilliseconds);
    }
    // Written only while owed: the text of every other game stays as it always was.
    if (gameModel.CelebrationOwed) {
        w.Key("CelebrationOwed");
        w.Bool(true);
    }
    w.EndObject();
    return w.Take();
}

std::optional<GameModel> GameModelJson::Read(std::string_view text) {
    // Owns the parsed values that reader walks, so it has to stay in scope until ReadGame returns.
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
    // Moved into the optional, as the lists of unique_ptr make GameModel impossible to copy.
    return gameModel;
}

} // namespace Quorvel::Model
