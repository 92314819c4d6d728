// libFuzzer target for the profile text: any text must read, or be salvaged, into a profile that
// the game can use, write back, and read again as the same record.
//   fuzz/run-fuzzers builds and runs it (see there).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controller/PlayerProfile.h"
#include "model/PlayerProfileModelJson.h"
#include "support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto model = Quorvel::Model::PlayerProfileModelJson::Read(text);
    if (!model) {
        // What is read of an unreadable text must be a profile like any other.
        model = Quorvel::Model::PlayerProfileModelJson::Salvage(text);
    }
    Quorvel::Controller::PlayerProfile profile(*model);
    profile.UpCurrentHandicapLevel(1, 10);
    profile.DownCurrentHandicapLevel(2, 1);
    profile.AddAnimationUnlockIndex(model->SelectedAnimation);
    Quorvel::Model::PlayerProfileModelJson::Write(profile.ToModel());

    // What reads must write, and read back as the same record.
    auto written = Quorvel::Model::PlayerProfileModelJson::Write(*model);
    if (!written) {
        __builtin_trap();
    }
    auto again = Quorvel::Model::PlayerProfileModelJson::Read(*written);
    if (!again || !(*again == *model)) {
        __builtin_trap();
    }
    return 0;
}
