/*
 * Keeps the preferences in a map that is loaded once, in the constructor, and written back whole
 * by Save. Reads and changes touch only the map; `unsaved` records that it has moved ahead of the
 * stored item. Encode and Decode are a matched pair, so a change to the shape of one must be made
 * in the other.
 */
#include "platform/web/BrowserPreferenceStore.h"

#include <optional>

#include "platform/AsideFile.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/web/BrowserStorage.h"

namespace Platform {

BrowserPreferenceStore::BrowserPreferenceStore() {
    const std::optional<std::string> text = BrowserStorage::Read(ITEM);
    // An absent item is no fault: nothing is logged and the map stays empty.
    if (text && !Decode(*text, values)) {
        values.clear();
        std::string reason;
        if (AsideFile::Keep(ITEM, *text, reason)) {
            Log::Warning("Platform.BrowserPreferenceStore - the stored preferences could not be read and "
                         "were kept aside; starting afresh");
        } else {
            Log::Warning("Platform.BrowserPreferenceStore - the stored preferences could not be read (" +
                         reason + "); starting afresh");
        }
    }
    // A store the browser refuses at once (private mode, no storage) is not persistent: the game
    // says so, and the item is written only by the first real save.
    std::string reason;
    // The probe goes to a key of its own, so testing the storage cannot overwrite the saved
    // preferences.
    persistent = BrowserStorage::Write(std::string(ITEM) + ".probe", "", reason);
    if (!persistent) {
        Log::Warning("Platform.BrowserPreferenceStore - the browser keeps nothing for this page : " + reason);
    }
    BrowserStorage::AskToPersist();
}

bool BrowserPreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::string BrowserPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

// Marks the store as changed even when the value equals the old one.
void BrowserPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    unsaved = true;
}

void BrowserPreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) > 0) {
        unsaved = true;
    }
}

// With nothing staged this succeeds without touching the storage. After a refused write `unsaved`
// stays true, so a later call tries again with the same map.
bool BrowserPreferenceStore::Save() {
    if (!unsaved) {
        return true;
    }
    std::string reason;
    if (!BrowserStorage::Write(ITEM, Encode(values), reason)) {
        Log::Error("Platform.BrowserPreferenceStore.Save - the browser refused the write : " + reason);
        return false;
    }
    unsaved = false;
    return true;
}

std::string BrowserPreferenceStore::Encode(const std::map<std::string, std::string>& entries) {
    JsonWriter writer;
    writer.StartObject();
    writer.Key("version");
    writer.Int(1);
    writer.Key("entries");
    writer.StartArray();
    for (const auto& [key, value] : entries) {
        writer.StartArray();
        writer.String(key);
        writer.String(value);
        writer.EndArray();
    }
    writer.EndArray();
    writer.EndObject();
    return writer.Take();
}

// Fills a local map and hands it over only at the end, so a refused text leaves `entries` as it
// was.
bool BrowserPreferenceStore::Decode(const std::string& text, std::map<std::string, std::string>& entries) {
    JsonReader reader;
    if (!reader.Parse(text, JsonReader::Limits{MAX_ITEM_BYTES, 8})) {
        return false;
    }
    const JsonValue& root = reader.Root();
    const JsonValue* version = root.Member("version");
    const JsonValue* list = root.Member("entries");
    // Only version 1 is accepted: a text with "version":2 is refused even if its entries would
    // read.
    if (version == nullptr || !version->IsInt() || version->GetInt() != 1 || list == nullptr ||
        !list->IsArray()) {
        return false;
    }
    std::map<std::string, std::string> read;
    for (const JsonValue& entry : list->Elements()) {
        const auto pair = entry.Elements();
        // One malformed pair refuses the whole text, rather than loading part of the preferences.
        if (pair.size() != 2 || !pair[0].IsString() || !pair[1].IsString()) {
            return false;
        }
        // When a key appears twice the later pair wins.
        read[std::string(pair[0].GetString())] = std::string(pair[1].GetString());
    }
    entries = std::move(read);
    return true;
}

} // namespace Platform
