#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Quorvel::Controller {

// The callback type of a game's win event.
using GameWin = std::function<void()>;

// Subscribers of a game's win event, called in subscription order.
class GameWinEvent {
public:
    using Token = std::uint64_t;

    // The token unsubscribes the callback later.
    Token Subscribe(GameWin callback);
    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(Token token);
    bool HasSubscribers() const { return !subscribers.empty(); }
    // Calls the callbacks subscribed when the raise began, so that a callback may subscribe or
    // unsubscribe without disturbing the others.
    void Raise() const;

private:
    std::vector<std::pair<Token, GameWin>> subscribers;
    Token nextToken = 1;
};

} // namespace Quorvel::Controller
