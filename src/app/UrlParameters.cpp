/*
 * Turns a page address's query into checked options by rewriting each accepted parameter as
 * command-line flags. Every part is split off, decoded, looked up in a fixed table and tried alone
 * through CommandLine::Parse; the accepted flags are then parsed together for the final options. A
 * part that is turned down adds a warning and the loop goes on.
 */
#include "app/UrlParameters.h"

#include <algorithm>
#include <array>

namespace App {

namespace {

// A query's text as written: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        auto hex = [](char h) {
            return h >= '0' && h <= '9'   ? h - '0'
                   : h >= 'a' && h <= 'f' ? h - 'a' + 10
                   : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                          : -1;
        };
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // Two hex digits make one byte: "%41" gives 4 * 16 + 1 = 65, the letter A. An escape
            // cut short by the end of the text, such as "%4", fails the size check and is copied
            // as written.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

struct Known {
    std::string_view Name;
    bool TakesValue;
};

constexpr std::array<Known, 4> KNOWN = {{
    {"verbose", false},
    {"debug-panels", false},
    {"win-at-frame", true},
    {"random-seed", true},
}};

} // namespace

UrlParameters::Result UrlParameters::Parse(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    Result result;
    std::vector<std::string> accepted;
    std::vector<std::string> seen;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        // Decoding comes after the split at '&' and '=', so an escaped "%26" or "%3D" stays part
        // of the name or value. Without '=' the whole part is the name.
        const std::string name = Decode(part.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? Decode(part.substr(equals + 1)) : std::string();
        const Known* known = nullptr;
        for (const Known& k : KNOWN) {
            if (k.Name == name) {
                known = &k;
            }
        }
        if (known == nullptr) {
            result.Warnings.push_back("unknown parameter '" + name + "' ignored");
            continue;
        }
        // An empty value is let through, so "verbose=" counts the same as "verbose".
        if (!known->TakesValue && !value.empty()) {
            result.Warnings.push_back("parameter '" + name + "' takes no value; ignored");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            result.Warnings.push_back("parameter '" + name + "' given twice; the first is kept");
            continue;
        }
        std::vector<std::string> arguments = {"--" + name};
        if (known->TakesValue) {
            arguments.push_back(value);
        }
        // Each is checked alone, so a bad one leaves the others in force.
        const CommandLine::Result alone = CommandLine::Parse(arguments);
        if (!alone.Error.empty()) {
            result.Warnings.push_back("parameter '" + name + "' ignored: " + alone.Error);
            continue;
        }
        // Only accepted names are remembered: after a refused value, a later parameter of the same
        // name still gets its chance.
        seen.push_back(name);
        accepted.insert(accepted.end(), arguments.begin(), arguments.end());
    }
    CommandLine::Result all = CommandLine::Parse(accepted);
    if (!all.Error.empty()) {
        // Each was valid alone and none is repeated; should a combination still be refused, the
        // aids are left off rather than half taken.
        result.Warnings.push_back("parameters ignored: " + all.Error);
        // The options keep their defaults here, while the warnings are still handed back.
        return result;
    }
    result.Options = std::move(all.Options);
    return result;
}

} // namespace App
