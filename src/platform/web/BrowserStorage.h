#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The page's local storage, item by item: what the browser keeps for this site across reloads,
// closed tabs and restarts.
class BrowserStorage {
public:
    // The item's text; nullopt when it is absent or the storage cannot be reached (then a line
    // says why).
    static std::optional<std::string> Read(const std::string& key);
    // False, with `reason`, when the browser refuses the write (quota, private mode); the item
    // then keeps its last value.
    static bool Write(const std::string& key, std::string_view text, std::string& reason);
    // Asks the browser once to keep the site's storage under pressure (it may say no).
    static void AskToPersist();
};

} // namespace Platform
