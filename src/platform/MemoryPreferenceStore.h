#pragma once

#include <map>
#include <optional>

#include "platform/Services.h"

namespace Platform {

// A preference store that lives in memory, for tests. It keeps the staged values apart from the
// saved ones, so that a test can tell whether the code under test called Save.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    // The value as of the last successful Save; nullopt when the key was not saved (or was saved
    // as deleted).
    std::optional<std::string> SavedValue(const std::string& key) const;
    // Successful Save calls so far.
    int SaveCount() const { return saveCount; }
    bool HasUnsavedChanges() const override { return staged != saved; }
    // While set, Save fails (with an error line) and the changes stay staged.
    void SetSaveFails(bool fails) { saveFails = fails; }

private:
    std::map<std::string, std::string> staged;
    std::map<std::string, std::string> saved;
    int saveCount = 0;
    bool saveFails = false;
};

} // namespace Platform
