#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/SqlitePreferenceStore.h"

namespace {

// A store in a fresh folder under the temporary folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// One saved game of about 450 KB (300 moves) committed, as after every move.
void BM_StoreCommit(benchmark::State& state) {
    BenchFolder folder;
    auto store = Platform::SqlitePreferenceStore::Open(folder.path);
    if (!store) {
        state.SkipWithError("no store");
        return;
    }
    std::string value(450 * 1024, 'm');
    store->SetString("PLAYER_PREF_PLAYER_PROFILE", std::string(300, 'p'));
    store->Save();
    std::size_t at = 0;
    for (auto _ : state) {
        value[at] = static_cast<char>('a' + at % 26); // a different text each time
        at = (at + 4099) % value.size();
        store->SetString("PLAYER_PREF_SAVE_JSON", value);
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(value.size()));
}
BENCHMARK(BM_StoreCommit)->Unit(benchmark::kMicrosecond);

} // namespace
