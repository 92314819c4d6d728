/*
 * Checks how a deck gets its cards: shuffled from a seed, built from a list, or restored from a
 * saved record. The first filling is final, because a deck that is already initialised ignores
 * later shuffles. Seed zero stands for a value taken at run time, and the deck keeps the value it
 * took, so that the same order can be dealt again. The remaining tests cover finding a card and
 * the error logged when it is missing.
 */
#include "RulesTestSupport.h"

#include "controller/PlayerProfile.h"

using namespace RulesTest;
using Quorvel::Model::DeckType;

namespace {

std::string order(const Deck& deck) {
    return Names(deck.CardsModel());
}

std::unique_ptr<Deck> shuffled(std::int32_t seed) {
    auto deck = std::make_unique<Deck>();
    deck->InitCardRandomShuffle(DeckType::Deck52, seed);
    return deck;
}

} // namespace

class DeckTest : public RulesFixture {};

// Golden seeds: a change to the ordered list, the generator or the draw loop shows up here.
TEST_F(DeckTest, GoldenSeedsGiveTheirPinnedOrder) {
    struct Case {
        std::int32_t seed;
        const char* order;
    };
    // The smallest seed is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // so its negation could not be written as a plain int literal.
    const Case cases[] = {
        {1, "AD 7D AH 3C 10S JH 7H QC 6D 9S 3D 3H 6H AC QS JS 4H 7S AS 2C JC 5D 10D 10H 6C JD 5C 5H "
            "7C 9C 3S 8S 5S 2D KC KS 4C 4D QH 9H KD 10C 2S 2H 8H 4S 6S QD 8D KH 8C 9D"},
        {42, "10S 9D 8D 3S QD 4H 2C 4S JD 4C 2H 5H 5S 8H JH 3H 7S 3D 8C JS QH 7D 5D 5C 9C 8S 4D 3C KD QC "
             "AS 2S AD 2D 10H QS JC 6D 9S 10C 6C KH 6H 10D 7H KC KS 9H AH AC 6S 7C"},
        {-2147483647 - 1, "KS 5C 2C 3S JD 4S 10C 9H AC AD 3H QH 8S JH KC 3D 7C QC 9S 2H 3C 4C JC 2D 6S 10H "
                          "8C 5S 8H 5D 9D 6H QD 9C 2S 10S 4D 4H KD 6C KH 7S 7D 10D AS JS 5H 7H 6D 8D AH QS"},
    };
    for (const Case& c : cases) {
        auto deck = shuffled(c.seed);
        EXPECT_EQ(order(*deck), c.order) << "seed " << c.seed;
        EXPECT_EQ(deck->Seed, c.seed);
    }
    // The most negative seed seeds the generator as the largest one does.
    EXPECT_EQ(order(*shuffled(-2147483647 - 1)), order(*shuffled(2147483647)));
    EXPECT_EQ(order(*shuffled(77)), order(*shuffled(77)));
}

TEST_F(DeckTest, AShuffledDeckHoldsOneFaceDownFreeCardPerIdentity) {
    auto deck = shuffled(5);
    ASSERT_EQ(deck->Cards().size(), 52u);
    ASSERT_EQ(deck->CardsModel().size(), 52u);
    // A set drops duplicates, so 52 names at the end prove that no card occurs twice.
    std::set<std::string> identities;
    for (std::size_t i = 0; i < 52; ++i) {
        const Card& card = deck->Cards()[i];
        // The cards and their models are parallel lists: index i means the same card in both.
        EXPECT_TRUE(card.Model().Equals(deck->CardsModel()[i]));
        EXPECT_TRUE(card.IsFaceDown());
        EXPECT_FALSE(card.WasFlip);
        EXPECT_EQ(card.CardStack(), nullptr);
        identities.insert(Name(card.Model()));
    }
    EXPECT_EQ(identities.size(), 52u);
    EXPECT_TRUE(deck->Inited());
    EXPECT_EQ(deck->Type, DeckType::Deck52);
}

TEST_F(DeckTest, ASecondShuffleChangesNothing) {
    auto deck = shuffled(1);
    const Card* first = &deck->Cards()[0];
    // Seed 2 must have no effect; an unchanged address for the first card shows that the cards
    // were not built anew, which would leave pointers to them dangling.
    deck->InitCardRandomShuffle(DeckType::Deck52, 2);
    EXPECT_EQ(deck->Seed, 1);
    EXPECT_EQ(&deck->Cards()[0], first);
    EXPECT_EQ(order(*deck), order(*shuffled(1)));
}

TEST_F(DeckTest, SeedZeroTakesTheTickCountFromTheProfileOrTheClock) {
    // A fixed clock makes the seed predictable. Shuffling again with 123456789 given outright
    // yields the same order, so the stored seed is enough to repeat the deal.
    Platform::Services::SetClock(std::make_shared<FixedClock>(123456789));
    auto withoutProfile = shuffled(0);
    EXPECT_EQ(withoutProfile->Seed, 123456789);
    EXPECT_EQ(order(*withoutProfile), order(*shuffled(123456789)));

    PlayerProfile profile;
    profile.SetAsCurrentInstance();
    Platform::Services::SetClock(std::make_shared<FixedClock>(0x7FFFFFFF));
    EXPECT_EQ(shuffled(0)->Seed, 0x7FFFFFFF);
}

TEST_F(DeckTest, GetCardFindsTheDecksOwnObjectOrLogsAnError) {
    auto deck = shuffled(3);
    Card* ace = deck->GetCard(Model("AH"));
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(Name(ace->Model()), "AH");
    // An address between the first and last card means the result lies in the deck's own storage
    // and is not a copy.
    EXPECT_GE(ace, &deck->Cards().front());
    EXPECT_LE(ace, &deck->Cards().back());

    Deck empty;
    EXPECT_EQ(empty.GetCard(Model("AH")), nullptr);
    EXPECT_EQ(
        log.Count(
            Platform::LogLevel::Error,
            "Deck.GetCard - Card not found, this is not supposed to happen - value : Ace, color : Heart"),
        1);
    // The single line belongs to the failed lookup, so the successful one logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DeckTest, OtherConstructionsAndTheRecord) {
    // A given list is taken in its order and needs no shuffle, so the seed stays 0.
    Deck fromList({Model("AH"), Model("2C")});
    EXPECT_TRUE(fromList.Inited());
    EXPECT_EQ(Names(fromList.CardsModel()), "AH 2C");
    EXPECT_TRUE(fromList.Cards()[1].IsFaceDown());
    EXPECT_EQ(fromList.Seed, 0);

    Deck deck36;
    // This deck type yields no cards, but the type asked for is still kept.
    deck36.InitCardRandomShuffle(DeckType::Deck36, 9);
    EXPECT_TRUE(deck36.Cards().empty());
    EXPECT_EQ(deck36.Type, DeckType::Deck36);

    auto deck = shuffled(8);
    Quorvel::Model::DeckModel record = deck->ToModel();
    EXPECT_EQ(record.Seed, 8);
    EXPECT_EQ(record.Type, DeckType::Deck52);
    EXPECT_EQ(Names(record.CardModels), order(*deck));

    Deck restored(&record);
    EXPECT_TRUE(restored.Inited());
    EXPECT_EQ(order(restored), order(*deck));
    EXPECT_EQ(restored.Seed, 8);
    // A restored deck counts as initialised, so this shuffle must leave the saved order alone.
    restored.InitCardRandomShuffle(DeckType::Deck52, 1);
    EXPECT_EQ(order(restored), order(*deck));

    // The cast selects the constructor that takes a record; a null record leaves the deck
    // uninitialised.
    Deck none(static_cast<const Quorvel::Model::DeckModel*>(nullptr));
    EXPECT_FALSE(none.Inited());
}
