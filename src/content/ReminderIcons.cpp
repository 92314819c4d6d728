/*
 * Draws the reminder's two pictures through GameIcon, which takes the size and a shape, and saves
 * them as PNG files. Write prepares the folder first, then encodes and stores each picture in
 * turn.
 */
#include "content/ReminderIcons.h"

#include <optional>
#include <string>
#include <system_error>

#include "content/GameIcon.h"
#include "engine/render/PictureFile.h"
#include "platform/Log.h"
#include "platform/PlainFile.h"

namespace Content {

Engine::Picture ReminderIcons::DrawSmall(int size) {
    return GameIcon::Draw(size, GameIcon::Shape::SingleCard);
}

Engine::Picture ReminderIcons::DrawLarge(int size) {
    return GameIcon::Draw(size, GameIcon::Shape::Tile);
}

bool ReminderIcons::Write(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code passed in, a failure is reported there instead of thrown, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Platform::Log::Warning("ReminderIcons.Write - no folder for the reminder's pictures : " +
                               folder.string());
        return false;
    }
    // Written beside and renamed into place: a notification server may be reading the old ones.
    const auto save = [&folder](const Engine::Picture& picture, const char* name) {
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        std::string problem;
        const std::optional<std::string> png = Engine::PictureFile::Encode(picture, problem);
        // The test for a missing encoding comes first, so png is dereferenced only when it holds
        // bytes.
        if (!png || !Platform::PlainFile::Replace(path, *png, problem)) {
            Platform::Log::Warning("ReminderIcons.Write - could not write " + path.string() + " : " +
                                   problem);
            return false;
        }
        return true;
    };
    // Both results are stored before being combined: a failed small picture must not keep the
    // large one from being written.
    const bool small = save(DrawSmall(), "small_0");
    const bool large = save(DrawLarge(), "large_0");
    return small && large;
}

} // namespace Content
