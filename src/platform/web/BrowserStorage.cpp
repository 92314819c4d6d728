/*
 * Bridges C++ to the page's localStorage through small JavaScript functions. Exceptions thrown by
 * the storage are caught on the JavaScript side and come back as a null pointer from a read, or as
 * a message from a write. Returned strings are allocated on the module's heap and freed here once
 * copied.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// Strings cross as UTF-8 in memory the module allocates; the caller frees them.
// clang-format off
EM_JS(char*, tavorine_storage_read, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) {
            return 0;
        }
        // lengthBytesUTF8 leaves out the terminator, hence the extra byte: "é" takes 2 bytes, so 3
        // are allocated.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (error) {
        console.warn("Platform.BrowserStorage - the storage cannot be read : " + error);
        return 0;
    }
});

// Null means success here; any other result is the reason for the refusal, which the caller must
// free.
EM_JS(char*, tavorine_storage_write, (const char* key, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 0;
    } catch (error) {
        const reason = String(error && error.name ? error.name + ": " + error.message : error);
        const size = lengthBytesUTF8(reason) + 1;
        const out = _malloc(size);
        stringToUTF8(reason, out, size);
        return out;
    }
});

EM_JS(void, tavorine_storage_persist, (), {
    if (navigator.storage && navigator.storage.persist) {
        // The browser's answer is not waited for, and the empty catch keeps a rejection from
        // surfacing as an unhandled one.
        navigator.storage.persist().catch(() => {});
    }
});
// clang-format on

namespace Platform {

std::optional<std::string> BrowserStorage::Read(const std::string& key) {
    char* text = tavorine_storage_read(key.c_str());
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string result(text);
    std::free(text);
    return result;
}

bool BrowserStorage::Write(const std::string& key, std::string_view text, std::string& reason) {
    // The text goes with its length: a NUL inside it must not cut it short.
    const std::string copy(text);
    char* failure = tavorine_storage_write(key.c_str(), copy.c_str(), static_cast<int>(copy.size()));
    if (failure == nullptr) {
        return true;
    }
    reason = failure;
    std::free(failure);
    return false;
}

void BrowserStorage::AskToPersist() {
    tavorine_storage_persist();
}

} // namespace Platform
