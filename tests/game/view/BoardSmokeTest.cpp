/*
 * Starts a fresh board and checks that column c, counted from 1, has drawn c card views and that
 * the locker is hidden afterwards. It also prints names, sizes and positions for reading by eye;
 * nothing asserts those.
 */
#include <gtest/gtest.h>

#include "game/view/TestBoard.h"

using namespace ViewTest;

TEST(Board, StartUpDealsAndDrawsEveryColumn) {
    TestBoard board;
    board.StartUp();
    // Stops here without a game, since the lines below read the dealt columns.
    ASSERT_NE(board.Manager->Game(), nullptr);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(board.Column(c).CardViewsList().size(), static_cast<std::size_t>(c)) << c;
        std::printf("%s\n", board.ColumnViewNames(c).c_str());
    }
    auto size = board.Manager->CardSize();
    std::printf("card %f %f\n", size.X, size.Y);
    auto& first = *board.Column(7).CardViewsList().front();
    std::printf("first %s  h %f\n", first.RootRect().Position().ToString().c_str(),
                first.RootRect().Height());
    auto& last = *board.Column(7).CardViewsList().back();
    std::printf("last %s  h %f\n", last.RootRect().Position().ToString().c_str(), last.RootRect().Height());
    std::printf("aim %s\n", board.Column(7).AimingPoint->Position().ToString().c_str());
    std::printf("found %s %f\n", board.Foundations[0]->RT().Position().ToString().c_str(),
                board.Foundations[0]->RT().Width());
    std::printf("pile stock %s fan %s\n", board.Pile->DrawCard->Transform().Position().ToString().c_str(),
                board.Pile->DrawnCardRT->Position().ToString().c_str());
    // Dealing must not leave input locked, or the first tap of a player would be lost.
    EXPECT_FALSE(board.LockerObject->ActiveSelf());
}
