#pragma once

#include <chrono>
#include <cstdint>
#include <map>

// Winning deal seeds with the time of the win. Kept for a future "replay a won deal" feature;
// nothing fills, stores or reads it yet.
struct SeedListModel {
    std::map<std::int32_t, std::chrono::system_clock::time_point> winningSeedList;
};
