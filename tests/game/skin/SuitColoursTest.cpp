// The four-colour suits: each suit its own ink, told apart also by players with the common colour
// blindnesses, with the red/black alternation still reading and the shapes unchanged.

#include "content/skin/CardFacePainter.h"
#include "content/skin/DefaultSkin.h"
#include "data/CardFrontsData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using Content::CardFacePainter;
using Content::DefaultSkin;
using Content::SuitColours;
using Quorvel::Data::CardFrontsData;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

constexpr std::array<CardColor, 4> SUITS = {CardColor::Heart, CardColor::Diamond, CardColor::Spades,
                                            CardColor::Club};

using Matrix = std::array<std::array<double, 3>, 3>;

// How a colour looks with no red, green or blue cones (the full-severity simulations of Machado,
// Oliveira and Fernandes, 2009, applied to linear RGB).
struct Vision {
    const char* Name;
    Matrix Simulation;
};
const Vision VISIONS[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of a colour as seen with a vision.
std::array<double, 3> Lab(Engine::Color color, const Vision& vision) {
    const std::array<double, 3> rgb = {linear(color.R), linear(color.G), linear(color.B)};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) {
            sum += vision.Simulation[i][j] * rgb[j];
        }
        seen[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(Engine::Color a, Engine::Color b, const Vision& vision) {
    const auto p = Lab(a, vision), q = Lab(b, vision);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

std::vector<std::uint32_t> PixelsOf(const Engine::Picture& picture) {
    return {picture.Pixels(),
            picture.Pixels() + static_cast<std::size_t>(picture.Width()) * picture.Height()};
}

std::string Name(CardColor color) {
    return "suit " + std::to_string(static_cast<int>(color));
}

} // namespace

// A difference of 20 (CIE76) is plain at a glance; the alternation's pairs must stand further apart.
TEST(SuitColours, FourInksStayApartForEveryCommonVision) {
    for (const Vision& vision : VISIONS) {
        SCOPED_TRACE(vision.Name);
        for (std::size_t i = 0; i < SUITS.size(); ++i) {
            for (std::size_t j = i + 1; j < SUITS.size(); ++j) {
                const Engine::Color a = CardFacePainter::InkOf(SUITS[i], SuitColours::Four);
                const Engine::Color b = CardFacePainter::InkOf(SUITS[j], SuitColours::Four);
                const bool alternation = CardFacePainter::IsRed(SUITS[i]) != CardFacePainter::IsRed(SUITS[j]);
                EXPECT_GE(Difference(a, b, vision), alternation ? 35.0 : 20.0)
                    << Name(SUITS[i]) << " against " << Name(SUITS[j]);
            }
        }
    }
}

TEST(SuitColours, TwoColoursAreTheClassicRedAndBlack) {
    for (CardColor suit : SUITS) {
        const Engine::Color ink = CardFacePainter::InkOf(suit, SuitColours::Two);
        const Engine::Color same = CardFacePainter::InkOf(
            CardFacePainter::IsRed(suit) ? CardColor::Heart : CardColor::Spades, SuitColours::Two);
        EXPECT_EQ(Engine::Picture::Pack(ink), Engine::Picture::Pack(same)) << Name(suit);
    }
    // Hearts and spades keep their ink with four colours; diamonds and clubs get new ones.
    EXPECT_EQ(Engine::Picture::Pack(CardFacePainter::InkOf(CardColor::Heart, SuitColours::Four)),
              Engine::Picture::Pack(CardFacePainter::InkOf(CardColor::Heart, SuitColours::Two)));
    EXPECT_EQ(Engine::Picture::Pack(CardFacePainter::InkOf(CardColor::Spades, SuitColours::Four)),
              Engine::Picture::Pack(CardFacePainter::InkOf(CardColor::Spades, SuitColours::Two)));
}

// Every front in four colours is a picture of its own, in its suit's ink, with the very shapes of
// the two-colour front: where one is the white face, so is the other (but for a few edge pixels
// whose faint blend of a bright ink still rounds to white).
TEST(SuitColours, FourColourFrontsAreDistinctInTheirSuitsInkWithTheSameShapes) {
    const CardFacePainter two(140), four(140, {}, SuitColours::Four);
    std::set<std::vector<std::uint32_t>> distinct;
    const std::uint32_t white = Engine::Picture::Pack(255, 255, 255);
    for (CardColor suit : SUITS) {
        const Engine::Color ink = CardFacePainter::InkOf(suit, SuitColours::Four);
        const std::uint32_t packedInk = Engine::Picture::Pack(ink);
        for (int v = static_cast<int>(CardValue::Two); v <= static_cast<int>(CardValue::Ace); ++v) {
            const auto value = static_cast<CardValue>(v);
            SCOPED_TRACE(Name(suit) + " " + CardFacePainter::RankText(value));
            const Engine::Picture plain = two.PaintFront(suit, value);
            const Engine::Picture coloured = four.PaintFront(suit, value);
            distinct.insert(PixelsOf(coloured));
            ASSERT_EQ(coloured.Width(), plain.Width());
            int sameInk = 0, shapeChanged = 0, inked = 0;
            for (int y = 0; y < plain.Height(); ++y) {
                for (int x = 0; x < plain.Width(); ++x) {
                    sameInk += coloured.At(x, y) == packedInk ? 1 : 0;
                    inked += plain.At(x, y) != white ? 1 : 0;
                    shapeChanged += (plain.At(x, y) == white) != (coloured.At(x, y) == white) ? 1 : 0;
                }
            }
            EXPECT_GT(sameInk, 100);
            EXPECT_LE(shapeChanged, inked / 200);
        }
    }
    EXPECT_EQ(distinct.size(), 52u);
}

TEST(SuitColours, TheSkinPaintsFourColoursWhenAsked) {
    DefaultSkin skin;
    const auto index = [](CardColor suit) { return *CardFrontsData::FieldIndex(suit, CardValue::Seven); };
    const DefaultSkin::Pictures before = skin.Paint(100);
    skin.SetSuitColours(SuitColours::Four);
    const DefaultSkin::Pictures after = skin.Paint(100);
    EXPECT_EQ(PixelsOf(*before.Fronts[index(CardColor::Heart)]),
              PixelsOf(*after.Fronts[index(CardColor::Heart)]));
    EXPECT_NE(PixelsOf(*before.Fronts[index(CardColor::Club)]),
              PixelsOf(*after.Fronts[index(CardColor::Club)]));
    // The painted pictures paint themselves again in the colours they were painted in.
    const Engine::Picture copy = *after.Fronts[index(CardColor::Club)];
    after.Fronts[index(CardColor::Club)]->ReleasePixels();
    EXPECT_EQ(PixelsOf(*after.Fronts[index(CardColor::Club)]), PixelsOf(copy));
}
