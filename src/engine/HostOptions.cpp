/*
 * Takes the host's own switches out of an argument list and leaves the others, in their order, for
 * the next reader. One pass reads each switch with its value and stops at the first bad one with
 * false and a message. The argument list is then unchanged, but options read before that point
 * keep their new values.
 */
#include "engine/HostOptions.h"

#include <charconv>

namespace Engine {

namespace {

// The whole text must be one number that fits an int: a leading minus is accepted, but a plus
// sign, spaces or trailing text as in "12px" are not. That last case still leaves 12 in out.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// "a<sep>b<sep>..." into exactly `count` whole numbers.
bool ParseInts(std::string_view text, char separator, int* out, int count) {
    for (int i = 0; i < count; ++i) {
        // The last number takes all the remaining text, so a surplus separator fails in ParseInt:
        // "1x2x3" with count 2 leaves "2x3". Too few numbers fail because the separator isn't
        // found.
        std::size_t cut = i + 1 < count ? text.find(separator) : text.size();
        if (cut == std::string_view::npos || !ParseInt(text.substr(0, cut), out[i])) {
            return false;
        }
        text = cut < text.size() ? text.substr(cut + 1) : std::string_view();
    }
    return true;
}

} // namespace

bool HostOptions::TakeFromArguments(std::vector<std::string>& arguments, HostOptions& options,
                                    std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves i past the value so that the loop doesn't read it as a switch. Whatever comes next
        // is taken, even another switch: "--screenshot --headless" names a file "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--frames") {
            if (!value(text)) {
                return false;
            }
            if (!ParseInt(text, options.Frames) || options.Frames < 1) {
                error = "--frames needs a whole number of at least 1, got '" + text + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.ScreenshotPath = text;
        } else if (arg == "--size") {
            if (!value(text)) {
                return false;
            }
            // Parsed into a local first, so a rejected size leaves Width and Height as they were.
            int size[2];
            if (!ParseInts(text, 'x', size, 2) || size[0] < 1 || size[1] < 1 || size[0] > MAXIMUM_SIDE ||
                size[1] > MAXIMUM_SIDE) {
                error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), got '" + text + "'";
                return false;
            }
            options.Width = size[0];
            options.Height = size[1];
        } else if (arg == "--safe-area") {
            if (!value(text)) {
                return false;
            }
            int area[4];
            if (!ParseInts(text, ',', area, 4) || area[0] < 0 || area[1] < 0 || area[2] < 1 || area[3] < 1 ||
                area[0] > MAXIMUM_SIDE || area[1] > MAXIMUM_SIDE || area[2] > MAXIMUM_SIDE ||
                area[3] > MAXIMUM_SIDE) {
                error =
                    "--safe-area needs X,Y,WIDTH,HEIGHT in pixels (origin bottom left), got '" + text + "'";
                return false;
            }
            options.SafeArea = Rect{static_cast<float>(area[0]), static_cast<float>(area[1]),
                                    static_cast<float>(area[2]), static_cast<float>(area[3])};
        } else {
            rest.push_back(arg);
        }
    }
    // Replaced only on success, since until here arg refers into the old list.
    arguments = std::move(rest);
    return true;
}

} // namespace Engine
