#pragma once

#include "engine/render/Picture.h"

#include <string>

namespace SkinTest {

// Writes a picture as a binary PPM over a flat colour (alpha composited), for looking at.
bool WritePpm(const Engine::Picture& picture, const std::string& path);

// A sheet of the whole skin at one card width on the felt: the 52 fronts by suit, the back, the
// empty places, and a column of overlapping cards as the board shows them.
Engine::Picture ContactSheet(int cardWidth);

// A mock board in a portrait window as wide as seven cards: the stock, a fan of three drawn cards,
// foundations (two empty), and seven columns of face-down cards under face-up runs.
Engine::Picture BoardMock(int cardWidth);

} // namespace SkinTest
