#pragma once

#include <cstdint>
#include <optional>

#include "model/RuleSetModel.h"

namespace Quorvel::Model {

enum class PlayerMoveType : std::int32_t { DrawMove = 0, ToBotStackMove = 1, ToAceStackMove = 2 };

// What a move is: the record's struct (Type is what a stored text says, which need not agree),
// and the kind of a rules' move. Unknown only for a record of the base struct.
enum class PlayerMoveKind : std::uint8_t { Unknown, Draw, ToBotStack, ToAceStack };

// Saved form of a move. Stored by reference, like the stack records.
struct PlayerMoveModel {
    PlayerMoveType Type = PlayerMoveType::DrawMove;
    // Written for information; a restore gives every move the game's rule set.
    std::optional<RuleSetModel> RuleSet;

    PlayerMoveModel() = default;
    virtual ~PlayerMoveModel() = default;
    PlayerMoveModel(const PlayerMoveModel&) = delete;
    PlayerMoveModel& operator=(const PlayerMoveModel&) = delete;

    virtual bool Equals(const PlayerMoveModel* playerMoveModel) const;
    virtual const char* KindName() const { return "PlayerMoveModel"; }
    PlayerMoveKind Kind() const { return kind; }

protected:
    explicit PlayerMoveModel(PlayerMoveKind kind) : kind(kind) {}

private:
    PlayerMoveKind kind = PlayerMoveKind::Unknown;
};

} // namespace Quorvel::Model
