// libFuzzer target for a kept reminder's text (the files of DATA/reminders): any text must either
// be refused or read into a reminder of the stored form (an id, a due time in range, plain texts)
// that writes back and reads again as the same record.
//   fuzz/run-fuzzers builds and runs it (see there).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ReminderStore.h"
#include "support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    using Platform::ReminderStore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto reminder = ReminderStore::Read(text);
    if (!reminder) {
        return 0;
    }
    if (!ReminderStore::IsId(reminder->Id) || reminder->DueUnixSeconds < 0 ||
        reminder->DueUnixSeconds > ReminderStore::MAX_DUE_UNIX_SECONDS) {
        __builtin_trap();
    }
    for (const std::string* member : {&reminder->ApplicationName, &reminder->Title, &reminder->Body,
                                      &reminder->ApplicationIcon, &reminder->ImagePath}) {
        if (!ReminderStore::IsPlainText(*member)) {
            __builtin_trap();
        }
    }
    // What reads must write, and read back as the same record.
    const auto again = ReminderStore::Read(ReminderStore::Write(*reminder));
    if (!again || !(*again == *reminder)) {
        __builtin_trap();
    }
    return 0;
}
