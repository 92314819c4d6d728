#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "controller/solver/SolverPosition.h"

namespace Quorvel::Controller {

// The boards a search has met, kept as their exact keys in open addressing. It starts small and
// doubles as it fills; the old and the new table together, while it grows, stay within its byte
// limit. Its memory goes with it.
class TranspositionTable {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{64} << 20;

    explicit TranspositionTable(std::size_t maxBytes = DEFAULT_MAX_BYTES);

    enum class Insert { Added, Present, Full };
    Insert Add(const SolverKey& key);
    std::size_t Size() const { return size; }
    std::size_t Bytes() const { return capacity * sizeof(SolverKey); }
    std::size_t Capacity() const { return capacity; }
    // Frees the memory; the table is empty and can be used again.
    void Clear();

private:
    void grow();
    bool canGrow() const;
    std::size_t slotOf(const SolverKey& key) const;

    std::size_t maxSlots;
    std::unique_ptr<SolverKey[]> slots;
    std::size_t capacity = 0;
    std::size_t size = 0;
};

} // namespace Quorvel::Controller
