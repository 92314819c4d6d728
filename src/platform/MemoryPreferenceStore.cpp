/*
 * Two maps carry the state: reads, writes and deletions work on the staged one, and Save copies it
 * whole over the saved one. A deletion therefore reaches the saved map through the same copy as a
 * write, at the next successful Save.
 */
#include "platform/MemoryPreferenceStore.h"

namespace Platform {

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return staged.count(key) != 0;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = staged.find(key);
    return it == staged.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    staged[key] = value;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    staged.erase(key);
}

bool MemoryPreferenceStore::Save() {
    // Leaves before the copy, so the saved map and saveCount stay as they were.
    if (saveFails) {
        Log::Error("MemoryPreferenceStore.Save - save failed : simulated failure");
        return false;
    }
    saved = staged;
    ++saveCount;
    return true;
}

std::optional<std::string> MemoryPreferenceStore::SavedValue(const std::string& key) const {
    auto it = saved.find(key);
    if (it == saved.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace Platform
