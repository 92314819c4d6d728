/*
 * Keeps the win callbacks in a list under increasing tokens and calls them from a copy.
 */
#include "controller/GameWinEvent.h"

#include <algorithm>

namespace Quorvel::Controller {

GameWinEvent::Token GameWinEvent::Subscribe(GameWin callback) {
    if (!callback) {
        // Token 0 marks a refused empty callback; real tokens start at 1.
        return 0;
    }
    Token token = nextToken++;
    subscribers.emplace_back(token, std::move(callback));
    return token;
}

bool GameWinEvent::Unsubscribe(Token token) {
    auto it =
        std::find_if(subscribers.begin(), subscribers.end(), [&](const auto& s) { return s.first == token; });
    if (it == subscribers.end()) {
        return false;
    }
    subscribers.erase(it);
    return true;
}

void GameWinEvent::Raise() const {
    // A callback unsubscribed during the raise is therefore still called this time.
    auto snapshot = subscribers;
    for (const auto& subscriber : snapshot) {
        subscriber.second();
    }
}

} // namespace Quorvel::Controller
