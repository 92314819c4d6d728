#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Identifies one listener of a Signal, for RemoveListener.
struct ListenerId {
    std::uint64_t Value = 0;
    explicit operator bool() const { return Value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

// A list of listeners called in the order they were added (a button's click, a toggle's change).
// Listeners may add or remove listeners while being called: the call goes to those present when
// it began.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        ListenerId id{nextId++};
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        if (listeners.empty()) {
            return;
        }
        auto snapshot = listeners;
        for (auto& entry : snapshot) {
            if (entry.second) {
                entry.second(args...);
            }
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
    std::uint64_t nextId = 1;
};

} // namespace Engine
