/*
 * Checks the painted cards by sampling and counting pixels, with no stored reference pictures to
 * compare against. The fixture tests share two sets of fronts, one painted at width 140 and one at
 * 80, built once before the first of them and read without being changed. The plain tests make
 * their own painters, because they need other widths, other text painters or pictures outside the
 * sets. Regions are mostly given as shares of the card's width, so one check can hold at several
 * sizes, and the ink predicates from the pixel probe decide which pixels count. Some tests compare
 * whole pictures instead, to show that two ways of painting agree or differ.
 */
#include "content/skin/CardFacePainter.h"
#include "content/SceneValues.h"
#include "content/skin/DefaultSkin.h"
#include "engine/render/TextRasterizer.h"
#include "platform/Log.h"

#include "game/skin/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using Content::CardFacePainter;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;
using namespace SkinTest;

namespace {

constexpr CardColor SUITS[] = {CardColor::Club, CardColor::Spades, CardColor::Heart, CardColor::Diamond};

// Keeps the colour and value beside the picture, so that a test can work out what to expect from
// them and name the card when a check fails.
struct Front {
    CardColor Color;
    CardValue Value;
    Engine::Picture Picture;
};

// Paints the four suits in the order of SUITS, each from value 0 up to Ace. This relies on the
// values being consecutive with Ace last: 13 values in 4 suits give the 52 fronts that the count
// of different pictures depends on.
std::vector<Front> AllFronts(const CardFacePainter& painter) {
    std::vector<Front> fronts;
    for (CardColor color : SUITS) {
        for (int v = 0; v <= static_cast<int>(CardValue::Ace); ++v) {
            fronts.push_back(
                {color, static_cast<CardValue>(v), painter.PaintFront(color, static_cast<CardValue>(v))});
        }
    }
    return fronts;
}

// Label for failure messages. The suit appears as its enum number, so a ten reads "10 of suit" and
// then that number.
std::string Name(const Front& f) {
    return CardFacePainter::RankText(f.Value) + " of suit " + std::to_string(static_cast<int>(f.Color));
}

// Turns a share of the card's width into whole pixels, rounding to the nearest: 0.24 of 140 is
// 33.6 and gives 34, of 80 it is 19.2 and gives 19. Heights are passed through it too, as shares
// of the width.
int Scaled(int width, float share) {
    return static_cast<int>(std::lround(share * static_cast<float>(width)));
}

// Holds the two shared sets. Tests declared with TEST use the suite name CardFacePainter, without
// the "Test" ending, so this set-up does not run for them and they cannot use the sets.
class CardFacePainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Painting 104 fronts for each test would be slow, so it happens once per suite. The tests
        // must leave the sets unchanged, since the next test reads the same pictures.
        large = new std::vector<Front>(AllFronts(CardFacePainter(140)));
        small = new std::vector<Front>(AllFronts(CardFacePainter(80)));
    }
    static void TearDownTestSuite() {
        delete large;
        delete small;
    }
    // Null until the suite's set-up has run, and dangling after its tear-down; valid only inside
    // the fixture's tests.
    static std::vector<Front>* large;
    static std::vector<Front>* small;
};

std::vector<Front>* CardFacePainterTest::large = nullptr;
std::vector<Front>* CardFacePainterTest::small = nullptr;

} // namespace

TEST(CardFacePainter, PicturesFollowTheWidthAndTheCardRatio) {
    struct Case {
        int Asked, Width;
    };
    // Widths within the limits are kept; zero, negative and huge ones are clamped to the nearest
    // limit.
    for (const Case c : {Case{80, 80}, Case{140, 140}, Case{201, 201}, Case{0, CardFacePainter::MIN_WIDTH},
                         Case{-5, CardFacePainter::MIN_WIDTH}, Case{100000, CardFacePainter::MAX_WIDTH}}) {
        SCOPED_TRACE(c.Asked);
        const CardFacePainter painter(c.Asked);
        // The height is rounded, not cut off: width 80 gives 127.68 and so 128, width 140 gives
        // 223.44 and so 223.
        const int height = static_cast<int>(std::lround(c.Width * 1.596));
        EXPECT_EQ(painter.Height(), height);
        if (c.Width > 400) {
            continue; // painting the largest size under the sanitizers takes long; the sizes are what matter
        }
        for (const Engine::Picture& p :
             {painter.PaintFront(CardColor::Heart, CardValue::Queen), painter.PaintBack(),
              painter.PaintEmptyStock(), painter.PaintEmptyPlace()}) {
            EXPECT_EQ(p.Width(), c.Width);
            EXPECT_EQ(p.Height(), height);
        }
    }
}

TEST(CardFacePainter, NoPictureOutsideTheTables) {
    const CardFacePainter painter(100);
    // Suits and values without a table entry must yield an empty picture, recognised by its width
    // of 0. The value 13 is the first one past Ace, so it catches a bound that is off by one.
    EXPECT_EQ(painter.PaintFront(CardColor::None, CardValue::Ace).Width(), 0);
    EXPECT_EQ(painter.PaintFront(static_cast<CardColor>(9), CardValue::Ace).Width(), 0);
    EXPECT_EQ(painter.PaintFront(CardColor::Heart, static_cast<CardValue>(13)).Width(), 0);
    EXPECT_EQ(painter.PaintFront(CardColor::Heart, static_cast<CardValue>(-2)).Width(), 0);
}

TEST_F(CardFacePainterTest, CardsAreWhiteWithRoundedCornersAndABorder) {
    const CardFacePainter painter(140);
    std::vector<Engine::Picture> pictures;
    for (const Front& f : *large) {
        pictures.push_back(f.Picture);
    }
    pictures.push_back(painter.PaintBack());
    for (const Engine::Picture& p : pictures) {
        const int w = p.Width(), h = p.Height();
        for (auto [x, y] :
             {std::pair{0, 0}, {1, 1}, {w - 1, 0}, {w - 2, 1}, {0, h - 1}, {w - 1, h - 1}, {w - 2, h - 2}}) {
            // Points on and one pixel in from the corners must be fully transparent, which a
            // square corner or a very small radius would fail.
            EXPECT_EQ(At(p, x, y).A, 0) << x << "," << y;
        }
        // The edge is opaque away from the corners; the border is darker than the face inside it.
        for (auto [x, y] : {std::pair{w / 2, 0}, {0, h / 2}, {w - 1, h / 2}, {w / 2, h - 1}}) {
            EXPECT_EQ(At(p, x, y).A, 255) << x << "," << y;
            EXPECT_LT(At(p, x, y).G, 200) << x << "," << y;
        }
        // Three rows below the top edge the face must already be nearly white, averaging over 245
        // per channel. At width 140 this limits the border to rows 0 to 2, and it holds for the
        // back as well because of its white margin.
        const Rgba face = At(p, w / 2, 3);
        EXPECT_GT(face.R + face.G + face.B, 3 * 245);
    }
}

TEST_F(CardFacePainterTest, RedSuitsAreRedAndBlackSuitsBlack) {
    for (const auto* set : {large, small}) {
        for (const Front& f : *set) {
            SCOPED_TRACE(Name(f));
            const Box all{0, 0, f.Picture.Width(), f.Picture.Height()};
            // The box takes in the whole card, border included, so a count of 0 for the other ink
            // also requires that neither predicate accepts the border's colour or the soft edges
            // of the glyphs.
            const int red = Count(f.Picture, all, IsRedInk), black = Count(f.Picture, all, IsBlackInk);
            if (CardFacePainter::IsRed(f.Color)) {
                EXPECT_GT(red, 100);
                EXPECT_EQ(black, 0);
            } else {
                EXPECT_GT(black, 100);
                EXPECT_EQ(red, 0);
            }
        }
    }
}

TEST_F(CardFacePainterTest, RankAndSuitStandInTwoOppositeCorners) {
    for (const auto* set : {large, small}) {
        for (const Front& f : *set) {
            SCOPED_TRACE(Name(f));
            const Engine::Picture& p = f.Picture;
            const int w = p.Width(), h = p.Height();
            // Half the width by 0.24 of the width: 70 by 34 pixels on the large cards, 40 by 19 on
            // the small ones. The far bounds are exclusive, as the loops below show.
            const Box corner{0, 0, Scaled(w, 0.5f), Scaled(w, 0.24f)};
            // The rank and the suit beside it: two blobs at least (a 10 has three).
            EXPECT_GE(Blobs(p, corner, IsInk), 2);
            EXPECT_GT(Count(p, corner, IsInk), w / 2);
            // The opposite corner is the same index turned half a turn.
            int different = 0;
            for (int y = corner.Y0; y < corner.Y1; ++y) {
                for (int x = corner.X0; x < corner.X1; ++x) {
                    // Half a turn sends (x, y) to (w - 1 - x, h - 1 - y), so the top left pixel is
                    // compared with the bottom right one. A summed difference of up to 12 over the
                    // three channels is tolerated as rounding.
                    const Rgba a = At(p, x, y), b = At(p, w - 1 - x, h - 1 - y);
                    different += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) > 12 ? 1 : 0;
                }
            }
            EXPECT_EQ(different, 0);
        }
    }
}

TEST_F(CardFacePainterTest, NumberCardsShowTheirPipsOrOneLargeSuitWhenSmall) {
    for (const auto* set : {large, small}) {
        for (const Front& f : *set) {
            SCOPED_TRACE(Name(f));
            const int w = f.Picture.Width(), h = f.Picture.Height();
            // Leaves out the strips at top and bottom that hold the corner indexes. They end at
            // 0.24 of the width and this starts at 0.27: rows 38 to 184 of 223 on a large card.
            const Box middle{0, Scaled(w, 0.27f), w, h - Scaled(w, 0.27f)};
            const int value = static_cast<int>(f.Value);
            // Jack, Queen and King lie between Ten and Ace in the enum, so being above Ten is not
            // enough to single them out; the Ace has to be let through by name.
            if (value > static_cast<int>(CardValue::Ten) && f.Value != CardValue::Ace) {
                continue;
            }
            // Values count from 0 for the two, so a Ten, value 8, shows 10 pips. An Ace, or any
            // number card narrower than SMALL_WIDTH, shows a single suit sign. Pips that touched
            // each other would merge into one blob and fail the count.
            const int expected =
                (f.Value == CardValue::Ace || w < CardFacePainter::SMALL_WIDTH) ? 1 : value + 2;
            EXPECT_EQ(Blobs(f.Picture, middle, IsInk), expected);
        }
    }
}

TEST_F(CardFacePainterTest, CourtCardsDifferFromEachOtherAndCarryAGoldEmblem) {
    auto isGold = [](Rgba c) { return c.R > 200 && c.G > 140 && c.G < 215 && c.B < 110; };
    for (CardColor color : SUITS) {
        std::vector<const Engine::Picture*> courts;
        for (const Front& f : *large) {
            if (f.Color == color &&
                (f.Value == CardValue::Jack || f.Value == CardValue::Queen || f.Value == CardValue::King)) {
                // Points into the shared set, which stays in place for the whole suite, so no
                // picture is copied.
                courts.push_back(&f.Picture);
            }
        }
        ASSERT_EQ(courts.size(), 3u);
        const int w = courts[0]->Width(), h = courts[0]->Height();
        // The middle of the card without the corner indexes, so that the different rank letters do
        // not help the pictures to differ. At width 140 it covers columns 28 to 111 and rows 42 to
        // 180.
        const Box panel{Scaled(w, 0.2f), Scaled(w, 0.3f), w - Scaled(w, 0.2f), h - Scaled(w, 0.3f)};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GT(Count(*courts[i], panel, isGold), 100);
            for (std::size_t j = i + 1; j < 3; ++j) {
                int different = 0;
                for (int y = panel.Y0; y < panel.Y1; ++y) {
                    for (int x = panel.X0; x < panel.X1; ++x) {
                        different += courts[i]->At(x, y) != courts[j]->At(x, y) ? 1 : 0;
                    }
                }
                // More than a third of the panel must differ for each pair: over 3892 of its 11676
                // pixels. A court card that merely swapped a small detail would not pass.
                EXPECT_GT(different, (panel.X1 - panel.X0) * (panel.Y1 - panel.Y0) / 3) << i << " " << j;
            }
        }
    }
}

TEST_F(CardFacePainterTest, EveryFrontAndTheBackAreDifferentPictures) {
    std::set<std::vector<std::uint32_t>> pictures;
    for (const Front& f : *large) {
        // The set drops duplicates, so two cards with identical pixels would leave it short of 53,
        // which is 52 fronts and one back.
        pictures.insert(std::vector<std::uint32_t>(
            f.Picture.Pixels(), f.Picture.Pixels() + f.Picture.Width() * f.Picture.Height()));
    }
    const Engine::Picture back = CardFacePainter(140).PaintBack();
    pictures.insert(std::vector<std::uint32_t>(back.Pixels(), back.Pixels() + back.Width() * back.Height()));
    EXPECT_EQ(pictures.size(), 53u);

    // The back is a deep blue pattern inside a white margin, which no front has.
    auto isDeepBlue = [](Rgba c) { return c.A == 255 && c.B > 90 && c.B > c.R + 50; };
    const int w = back.Width(), h = back.Height();
    const Box inner{Scaled(w, 0.1f), Scaled(w, 0.1f), w - Scaled(w, 0.1f), h - Scaled(w, 0.1f)};
    EXPECT_GT(Count(back, inner, isDeepBlue), (inner.X1 - inner.X0) * (inner.Y1 - inner.Y0) / 2);
    EXPECT_GT(Count(back, inner, [](Rgba c) { return c.R > 150 && c.B > 200; }), 100); // the light lattice
    for (const Front& f : *large) {
        EXPECT_EQ(Count(f.Picture, inner, isDeepBlue), 0) << Name(f);
    }
}

TEST(CardFacePainter, EmptyPlacesAreOutlinesOnTransparent) {
    const CardFacePainter painter(120);
    const Engine::Picture place = painter.PaintEmptyPlace(), stock = painter.PaintEmptyStock();
    const int w = place.Width(), h = place.Height();
    for (const Engine::Picture* p : {&place, &stock}) {
        EXPECT_EQ(At(*p, 0, 0).A, 0);
        EXPECT_EQ(At(*p, w - 1, h - 1).A, 0);
        EXPECT_GE(At(*p, 0, h / 2).A, 60);
        EXPECT_GE(At(*p, w / 2, 0).A, 60);
        EXPECT_LT(At(*p, w / 2, Scaled(w, 0.1f)).A, 40); // see-through inside the outline
        // For the plain place, the count below keeps this point's alpha at 100 or less, so the
        // colour itself has to be light even where it is faint.
        EXPECT_GT(At(*p, w / 2, h / 2 + 4).R, 200);      // light, to show on the felt
    }
    const Box middle{Scaled(w, 0.2f), h / 2 - Scaled(w, 0.3f), w - Scaled(w, 0.2f), h / 2 + Scaled(w, 0.3f)};
    auto marked = [](Rgba c) { return c.A > 100; };
    EXPECT_EQ(Count(place, middle, marked), 0);
    EXPECT_GT(Count(stock, middle, marked), 100); // the deal-again arrow
}

TEST(CardFacePainter, RanksComeFromTheTextPainterWhenOneIsGiven) {
    std::vector<std::string> asked;
    // A text painter whose ink is green, which the built-in strokes never are.
    Content::TextPainter green = [&](std::string_view text, int pixelHeight, Engine::Color) {
        // The requested colour is ignored and the text recorded, so green pixels on the card prove
        // that this painter's output was used.
        asked.emplace_back(text);
        EXPECT_GT(pixelHeight, 4);
        Engine::Picture p(pixelHeight * static_cast<int>(text.size()), pixelHeight + 6);
        for (int y = 3; y < pixelHeight + 3; ++y) {
            for (int x = 2; x < p.Width() - 2; ++x) {
                p.At(x, y) = Engine::Picture::Pack(0, 255, 0);
            }
        }
        return p;
    };
    auto isGreen = [](Rgba c) { return c.G > 200 && c.R < 60 && c.B < 60; };
    const Engine::Picture ten = CardFacePainter(140, green).PaintFront(CardColor::Heart, CardValue::Ten);
    const Box corner{0, 0, 70, 37};
    EXPECT_GT(Count(ten, corner, isGreen), 100);
    // Rows 37 to 185 of 223. The last 37 rows are left out because the turned index stands there
    // and is green too.
    EXPECT_EQ(Count(ten, {0, 37, 140, ten.Height() - 37}, isGreen), 0); // fitted into the corner
    EXPECT_NE(std::find(asked.begin(), asked.end(), "10"), asked.end());

    // A painter that cannot (no font) leaves the built-in strokes in charge.
    Content::TextPainter none = [](std::string_view, int, Engine::Color) { return Engine::Picture(); };
    const Engine::Picture fallback = CardFacePainter(140, none).PaintFront(CardColor::Heart, CardValue::Ten);
    const Engine::Picture builtIn = CardFacePainter(140).PaintFront(CardColor::Heart, CardValue::Ten);
    // Reads as many pixels from the second picture as the first one has, so both must be the same
    // size; both painters were asked for width 140.
    EXPECT_TRUE(std::equal(fallback.Pixels(), fallback.Pixels() + 140 * fallback.Height(), builtIn.Pixels()));
}

TEST(CardFacePainter, RanksCanBeSetInTheEngineFont) {
    Engine::TextRasterizer fonts;
    if (!fonts.HasFont(true)) {
        GTEST_SKIP() << "no bold font on this machine";
    }
    const CardFacePainter painter(140, Content::DefaultSkin::FontText(fonts));
    // The font's J reaches below the line; fitted into the corner, it stays clear of the panel.
    const Engine::Picture jack = painter.PaintFront(CardColor::Spades, CardValue::Jack);
    // A King in the built-in strokes, not a Jack: it is compared with the King in the engine font,
    // which must differ, and with the King painted without a usable font, which must match.
    const Engine::Picture builtIn = CardFacePainter(140).PaintFront(CardColor::Spades, CardValue::King);
    EXPECT_GT(Count(jack, {0, 0, 70, 30}, IsBlackInk), 60);
    EXPECT_EQ(Count(jack, {0, 30, 70, 36}, IsBlackInk), 0);
    const Engine::Picture king = painter.PaintFront(CardColor::Spades, CardValue::King);
    EXPECT_FALSE(std::equal(king.Pixels(), king.Pixels() + 140 * king.Height(), builtIn.Pixels()));

    // A font that cannot be found leaves the built-in strokes.
    Platform::LogCapture log;
    Engine::TextRasterizer missing("/nowhere/regular.ttf", "/nowhere/bold.ttf");
    const Engine::Picture fallback = CardFacePainter(140, Content::DefaultSkin::FontText(missing))
                                         .PaintFront(CardColor::Spades, CardValue::King);
    EXPECT_TRUE(std::equal(fallback.Pixels(), fallback.Pixels() + 140 * fallback.Height(), builtIn.Pixels()));
}

TEST(CardFacePainter, TheCornerIndexShowsWholeWhereTheFanCoversTheCard) {
    // The part of a drawn card that the next one in the fan leaves in view.
    const float visible = 1.0f - Content::SceneValues::DRAWN_CARD_OVERLAP;
    // Compares constants before painting anything: the visible strip must exceed the index's share
    // by at least 0.02 of the width. If it does not, the pixel checks below have no point, hence
    // an assertion that ends the test.
    ASSERT_GE(visible, CardFacePainter::INDEX_WIDTH_SHARE + 0.02f);
    Engine::TextRasterizer fonts;
    struct Set {
        const char* Name;
        Content::TextPainter Text;
    };
    // An empty text painter selects the built-in strokes. Without a bold font the test still runs
    // with this set alone, instead of being skipped.
    std::vector<Set> sets{{"strokes", {}}};
    if (fonts.HasFont(true)) {
        sets.push_back({"engine font", Content::DefaultSkin::FontText(fonts)});
    }
    for (const Set& set : sets) {
        // Window widths from a small phone to a large desktop window give cards of these widths.
        for (int width : {50, 70, 89, 90, 140, 300}) {
            const CardFacePainter painter(width, set.Text);
            for (const Front& f : AllFronts(painter)) {
                SCOPED_TRACE(std::string(set.Name) + ", width " + std::to_string(width) + ", " + Name(f));
                const Engine::Picture& p = f.Picture;
                const float w = static_cast<float>(width);
                // Down to the foot of the rank: a court card's panel begins just below it.
                const int bottom =
                    static_cast<int>((0.05f + (width < CardFacePainter::SMALL_WIDTH ? 0.2f : 0.15f)) * w);
                // Cut down to whole pixels and then reduced by one, so the index must end short of
                // the covered part and not just touch it.
                const int shown = static_cast<int>(visible * w) - 1;
                // The index is the first run of inked columns past the border, gaps within it
                // (between the digits, between rank and suit) narrower than a twelfth of the card.
                // Ink here is any dark or coloured pixel, the soft edges of the glyphs included.
                auto inked = [](Rgba c) { return c.A > 128 && std::min({c.R, c.G, c.B}) < 150; };
                // Below the card's border, which runs along the whole top edge.
                const int top = static_cast<int>(0.04f * w);
                // Stays -1 until a column with ink is found, so a corner without any ink fails the
                // first check after the loop instead of passing as a very narrow index.
                int last = -1;
                // Blank columns count as a gap only after the first ink, and each inked column
                // resets the count. At width 140 the scan starts at column 5 and stops once 12
                // blank columns follow each other, leaving the index's last inked column in
                // `last`.
                for (int x = width / 25, gap = 0; x < width && (last < 0 || gap <= width / 12); ++x) {
                    if (Count(p, {x, top, x + 1, bottom}, inked) > 0) {
                        last = x;
                        gap = 0;
                    } else if (last >= 0) {
                        ++gap;
                    }
                }
                EXPECT_GE(last, 0);
                EXPECT_LT(last, shown);
                // Rank and suit both inside what stays in view.
                EXPECT_GE(Blobs(p, {0, top, shown, bottom}, IsInk), 2);
            }
        }
    }
}
