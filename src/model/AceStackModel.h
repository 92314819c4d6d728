/*
 * Adds a suit to the common stack record; the protected copy constructor stops outside code from
 * copy-constructing one, so a new duplicate comes from Clone.
 */
#pragma once

#include "model/CardStackModel.h"

namespace Quorvel::Model {

// Saved form of a foundation.
struct AceStackModel : CardStackModel {
    Model::CardColor CardColor = Model::CardColor::Club;

    AceStackModel() = default;

    bool Equals(const CardStackModel* cardStackModel) const override;
    std::unique_ptr<CardStackModel> Clone() const override;
    const char* KindName() const override { return "AceStackModel"; }

protected:
    AceStackModel(const AceStackModel&) = default;
};

} // namespace Quorvel::Model
