/*
 * Renders the contact sheet and the board mock at two card widths and writes them as four PPM
 * files; the checks cover only the sheet's width and WritePpm's result, so the look itself is left
 * to the eye.
 */
#include "game/skin/SkinSheet.h"

#include <gtest/gtest.h>

#include <string>

// Sheets of the whole skin in the build folder (skin-sheet-<width>.ppm), to look at.
TEST(SkinSheet, WritesASheetAtSmallAndLargeCardWidths) {
    for (int width : {80, 200}) {
        const Engine::Picture sheet = SkinTest::ContactSheet(width);
        ASSERT_GT(sheet.Width(), 13 * width);
        EXPECT_TRUE(SkinTest::WritePpm(sheet, std::string(TAVORINE_BINARY_DIR) + "/skin-sheet-" +
                                                  std::to_string(width) + ".ppm"));
        EXPECT_TRUE(SkinTest::WritePpm(SkinTest::BoardMock(width), std::string(TAVORINE_BINARY_DIR) +
                                                                       "/skin-board-" +
                                                                       std::to_string(width) + ".ppm"));
    }
}
