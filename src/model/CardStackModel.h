#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/CardModel.h"

namespace Quorvel::Model {

enum class CardStackType : std::int32_t { AceStack = 0, BotStack = 1, DrawStack = 2 };

// Saved form of a stack. Stored by reference: the JSON form carries the record's kind so that a
// reader recreates the derived record.
struct CardStackModel {
    std::int32_t Position = 0;
    CardStackType Type = CardStackType::BotStack;
    std::vector<CardModel> Cards;

    CardStackModel() = default;
    virtual ~CardStackModel() = default;

    // The comparison a restore uses to find the stack a stored move refers to. Only the cards of
    // this record are walked: further cards of the other record are not looked at.
    virtual bool Equals(const CardStackModel* cardStackModel) const;
    virtual std::unique_ptr<CardStackModel> Clone() const;
    // The record's kind as written in the JSON text.
    virtual const char* KindName() const { return "CardStackModel"; }

protected:
    CardStackModel(const CardStackModel&) = default;
    CardStackModel& operator=(const CardStackModel&) = default;
};

// Element-wise equality of two card lists of the same length.
bool SameCards(const std::vector<CardModel>& a, const std::vector<CardModel>& b);

} // namespace Quorvel::Model
