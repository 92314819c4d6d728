#include "engine/core/RefTarget.h"

#include <vector>

#include "engine/core/ThreadCheck.h"

namespace Engine {

namespace {

// Generation of each slot; a live target's generation is odd, a free slot's even, so a handle taken
// from a freed slot can never match again until the counter wraps (2^31 reuses of one slot).
struct HandleTable {
    std::vector<std::uint32_t> Generations;
    std::vector<std::uint32_t> FreeSlots;
    ThreadCheck Owner;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

RefTarget::RefTarget() {
    HandleTable& table = Table();
    assert(table.Owner.OnOwner() && "a scene object made off the scene's thread: see docs/threads.md");
    if (table.FreeSlots.empty()) {
        handleIndex = static_cast<std::uint32_t>(table.Generations.size());
        table.Generations.push_back(1);
    } else {
        handleIndex = table.FreeSlots.back();
        table.FreeSlots.pop_back();
        ++table.Generations[handleIndex];
    }
    handleGeneration = table.Generations[handleIndex];
}

RefTarget::~RefTarget() {
    HandleTable& table = Table();
    assert(table.Owner.OnOwner() && "a scene object destroyed off the scene's thread: see docs/threads.md");
    ++table.Generations[handleIndex];
    table.FreeSlots.push_back(handleIndex);
}

void RefTarget::BindTableToThisThread() {
    Table().Owner.Bind();
}

bool RefTarget::IsAlive(std::uint32_t index, std::uint32_t generation) {
    HandleTable& table = Table();
    assert(table.Owner.OnOwner() && "a Ref read off the scene's thread: see docs/threads.md");
    return index < table.Generations.size() && table.Generations[index] == generation;
}

} // namespace Engine
