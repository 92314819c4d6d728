#pragma once

#include <map>
#include <string>

#include "platform/Services.h"

namespace Platform {

// The preference store of the browser build: every key in one item of the page's local storage,
// so that each Save replaces the whole set at once and a closed tab or a killed browser leaves
// either the last saved set or the one before it, never a mix. Changes are staged in memory and
// visible to reads at once, as in the desktop's store.
//
// The item is {"version":1,"entries":[["key","value"],…]}. An item that does not read as that is
// kept aside under a key of its own (see AsideFile) with a warning, and the store starts empty.
class BrowserPreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* ITEM = "tavorine.preferences";
    // A store above this is refused before parsing (the browser's quota is about 5 M characters).
    static constexpr std::size_t MAX_ITEM_BYTES = 16u << 20;

    BrowserPreferenceStore();

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;
    bool HasUnsavedChanges() const override { return unsaved; }

    // False when the browser would not keep anything (no storage, or a refused first write).
    bool Persistent() const { return persistent; }
    // The item's text for a set of entries, and the entries of a text (false when it is not one).
    static std::string Encode(const std::map<std::string, std::string>& entries);
    static bool Decode(const std::string& text, std::map<std::string, std::string>& entries);

private:
    std::map<std::string, std::string> values;
    bool unsaved = false;
    bool persistent = false;
};

} // namespace Platform
