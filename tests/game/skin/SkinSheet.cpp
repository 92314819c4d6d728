/*
 * Renders card pictures onto felt and saves pictures as PPM, so that the skin can be looked at as
 * one image. ContactSheet and BoardMock size the canvas from the painter's card width and height,
 * paint the felt, then place the cards unscaled. Later cards cover earlier ones, so the order of
 * the place calls is the stacking order. WritePpm flattens the alpha, which a PPM cannot hold.
 */
#include "game/skin/SkinSheet.h"

#include "content/skin/CardFacePainter.h"
#include "content/skin/FeltPainter.h"
#include "content/skin/Painter.h"

#include <cstdio>
#include <memory>

namespace SkinTest {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

bool WritePpm(const Engine::Picture& picture, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return false;
    }
    std::fprintf(file.get(), "P6\n%d %d\n255\n", picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = picture.At(x, y);
            const unsigned a = p >> 24;
            for (int shift : {0, 8, 16}) {
                const unsigned c = (p >> shift) & 0xff;
                // Integer blend over mid grey: alpha 0 gives 128, alpha 255 gives c unchanged, and
                // c 200 at alpha 128 gives 41856 / 255 = 164.
                std::fputc(static_cast<int>((c * a + 128 * (255 - a)) / 255), file.get());
            }
        }
    }
    return true;
}

Engine::Picture ContactSheet(int cardWidth) {
    const Content::CardFacePainter painter(cardWidth);
    const int w = painter.Width(), h = painter.Height(), gap = std::max(6, w / 8);
    // Thirteen ranks, one column for the back and the empty places, and one of bare felt.
    const int columns = 15;
    const int sheetWidth = columns * (w + gap) + gap;
    // Columns as the board overlaps them: a covered card shows about a seventh of its width.
    const int step = std::max(8, w / 7);
    // Four rows of fronts, then the overlapped columns, whose last card starts 5 steps down and
    // still needs its full height.
    const int sheetHeight = 4 * (h + gap) + gap + h + 5 * step + gap;
    Engine::Picture sheet = Content::FeltPainter::Paint(sheetWidth, sheetHeight);
    Content::Painter out(sheet);
    auto place = [&](const Engine::Picture& p, int x, int y) {
        out.DrawPicture(p, {0, 0, static_cast<float>(p.Width()), static_cast<float>(p.Height())},
                        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(p.Width()),
                         static_cast<float>(p.Height())});
    };
    const CardColor suits[] = {CardColor::Heart, CardColor::Diamond, CardColor::Club, CardColor::Spades};
    const CardValue order[] = {CardValue::Ace,  CardValue::Two, CardValue::Three, CardValue::Four,
                               CardValue::Five, CardValue::Six, CardValue::Seven, CardValue::Eight,
                               CardValue::Nine, CardValue::Ten, CardValue::Jack,  CardValue::Queen,
                               CardValue::King};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 13; ++col) {
            place(painter.PaintFront(suits[row], order[col]), gap + col * (w + gap), gap + row * (h + gap));
        }
    }
    const int side = gap + 13 * (w + gap);
    place(painter.PaintBack(), side, gap);
    place(painter.PaintEmptyStock(), side, gap + (h + gap));
    place(painter.PaintEmptyPlace(), side, gap + 2 * (h + gap));
    const int y0 = gap + 4 * (h + gap);
    for (int col = 0; col < 13; ++col) {
        const int x = gap + col * (w + gap);
        place(painter.PaintBack(), x, y0);
        for (int i = 0; i < 5; ++i) {
            // 12 - col is never negative, so the remainder is a valid index. Column 0 takes
            // entries 12, 2, 5, 8 and 11: king, three, six, nine, queen.
            place(painter.PaintFront(suits[(col + i) % 4], order[(12 - col + i * 3) % 13]), x,
                  y0 + (i + 1) * step);
        }
    }
    return sheet;
}

Engine::Picture BoardMock(int cardWidth) {
    const Content::CardFacePainter painter(cardWidth);
    const int w = painter.Width(), h = painter.Height(), gap = std::max(3, w / 14);
    // Each card has a gap on both sides: w 80 gives gap 5, width 600 and height 1066. Multiplying
    // before dividing keeps the rounding loss under a pixel.
    const int boardWidth = 7 * w + 8 * gap, boardHeight = boardWidth * 16 / 9;
    Engine::Picture board = Content::FeltPainter::Paint(boardWidth, boardHeight);
    Content::Painter out(board);
    auto place = [&](const Engine::Picture& p, int column, int y, int shift = 0) {
        out.DrawPicture(p, {0, 0, static_cast<float>(p.Width()), static_cast<float>(p.Height())},
                        {static_cast<float>(gap + column * (w + gap) + shift), static_cast<float>(y),
                         static_cast<float>(p.Width()), static_cast<float>(p.Height())});
    };
    const int top = gap * 2;
    place(painter.PaintBack(), 0, top);
    const CardValue fan[] = {CardValue::Five, CardValue::Jack, CardValue::Eight};
    for (int i = 0; i < 3; ++i) {
        // At w 80 the fan's last card ends 120 pixels from the start of column 1, inside column 2,
        // which has no pile of its own in this row.
        place(painter.PaintFront(i == 1 ? CardColor::Club : CardColor::Diamond, fan[i]), 1, top, i * w / 4);
    }
    place(painter.PaintFront(CardColor::Heart, CardValue::Two), 3, top);
    place(painter.PaintFront(CardColor::Spades, CardValue::Ace), 4, top);
    place(painter.PaintEmptyPlace(), 5, top);
    place(painter.PaintEmptyPlace(), 6, top);
    // Face-down cards show a seventh of the width, face-up ones a quarter, as the scene may set.
    const int down = std::max(6, w / 7), up = w / 4;
    const CardColor suits[] = {CardColor::Club, CardColor::Heart, CardColor::Spades, CardColor::Diamond};
    const int y0 = top + h + 2 * gap;
    for (int column = 0; column < 7; ++column) {
        if (column == 2) {
            place(painter.PaintEmptyPlace(), column, y0);
            continue;
        }
        // y runs on from the face-down loop into the face-up one: at w 80, column 3 has three
        // backs 11 pixels apart and its first front at y0 + 33.
        int y = y0;
        for (int i = 0; i < column; ++i, y += down) {
            place(painter.PaintBack(), column, y);
        }
        for (int i = 0; i < 3; ++i, y += up) {
            // Ranks fall by one down the run while the suits alternate between black and red. The
            // lowest is 11 - 6 - 2 = 3, in column 6.
            const int rank = 11 - column - i;
            place(painter.PaintFront(suits[(column + i) % 4], static_cast<CardValue>(std::max(rank, 0))),
                  column, y);
        }
    }
    return board;
}

} // namespace SkinTest
