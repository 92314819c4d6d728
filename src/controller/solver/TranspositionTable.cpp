#include "controller/solver/TranspositionTable.h"

#include <algorithm>

namespace Quorvel::Controller {
namespace {

constexpr std::size_t FIRST_SLOTS = std::size_t{1} << 15;

__extension__ typedef unsigned __int128 Wide;

// Every key has a bit set in its last word.
bool isFree(const SolverKey& key) {
    return key.Words[2] == 0;
}

} // namespace

TranspositionTable::TranspositionTable(std::size_t maxBytes)
    : maxSlots(std::max<std::size_t>(maxBytes / sizeof(SolverKey), 32)) {}

std::size_t TranspositionTable::slotOf(const SolverKey& key) const {
    std::uint64_t hash = key.Words[0] * 0x9E3779B97F4A7C15ULL;
    hash ^= (key.Words[1] + (hash >> 29)) * 0xC2B2AE3D27D4EB4FULL;
    hash ^= (key.Words[2] + (hash >> 31)) * 0x165667B19E3779F9ULL;
    hash ^= hash >> 32;
    // Onto any capacity, not only powers of two.
    return static_cast<std::size_t>((static_cast<Wide>(hash) * capacity) >> 64);
}

bool TranspositionTable::canGrow() const {
    return capacity == 0 || maxSlots - capacity > capacity;
}

void TranspositionTable::grow() {
    // While the table grows the old one is still held: the two together stay within the limit.
    std::size_t newCapacity =
        capacity == 0 ? std::min(FIRST_SLOTS, maxSlots / 2) : std::min(capacity * 2, maxSlots - capacity);
    std::unique_ptr<SolverKey[]> old = std::move(slots);
    std::size_t oldCapacity = capacity;
    slots = std::make_unique<SolverKey[]>(newCapacity);
    capacity = newCapacity;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (!isFree(old[i])) {
            std::size_t slot = slotOf(old[i]);
            while (!isFree(slots[slot])) {
                slot = slot + 1 == capacity ? 0 : slot + 1;
            }
            slots[slot] = old[i];
        }
    }
}

TranspositionTable::Insert TranspositionTable::Add(const SolverKey& key) {
    // Grows at 70 % while it may; at its limit it fills to 90 %, where probes stay short.
    if (capacity == 0 || (size * 10 >= capacity * 7 && canGrow())) {
        grow();
    }
    std::size_t slot = slotOf(key);
    while (!isFree(slots[slot])) {
        if (slots[slot] == key) {
            return Insert::Present;
        }
        slot = slot + 1 == capacity ? 0 : slot + 1;
    }
    if (size * 10 >= capacity * 9) {
        return Insert::Full;
    }
    slots[slot] = key;
    ++size;
    return Insert::Added;
}

void TranspositionTable::Clear() {
    slots.reset();
    capacity = 0;
    size = 0;
}

} // namespace Quorvel::Controller
