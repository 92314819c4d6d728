#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace App {

// The browser build's command line: the page address's query ("?win-at-frame=300&debug-panels").
// It takes the debugging aids and the log's verbosity, each checked as its flag on the command
// line is; anything else, or a value that does not parse, is left out with one warning each.
class UrlParameters {
public:
    struct Result {
        App::Options Options;
        std::vector<std::string> Warnings;
    };
    // `query` with or without its leading '?'.
    static Result Parse(std::string_view query);
};

} // namespace App
