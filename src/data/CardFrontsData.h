#pragma once

#include "engine/render/Picture.h"
#include "model/CardModel.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel::Data {

// The 52 front pictures of a skin, one field per card. Fields are named suit, underscore, rank,
// with the Ace called 1; a skin folder names its files after them.
class CardFrontsData {
public:
    using PicturePtr = std::shared_ptr<const Engine::Picture>;

    static constexpr std::size_t FIELD_COUNT = 52;

    std::string cardsFrontsId;
    std::shared_ptr<const Engine::Picture> Heart_1;
    std::shared_ptr<const Engine::Picture> Heart_2;
    std::shared_ptr<const Engine::Picture> Heart_3;
    std::shared_ptr<const Engine::Picture> Heart_4;
    std::shared_ptr<const Engine::Picture> Heart_5;
    std::shared_ptr<const Engine::Picture> Heart_6;
    std::shared_ptr<const Engine::Picture> Heart_7;
    std::shared_ptr<const Engine::Picture> Heart_8;
    std::shared_ptr<const Engine::Picture> Heart_9;
    std::shared_ptr<const Engine::Picture> Heart_10;
    std::shared_ptr<const Engine::Picture> Heart_Jack;
    std::shared_ptr<const Engine::Picture> Heart_Queen;
    std::shared_ptr<const Engine::Picture> Heart_King;
    std::shared_ptr<const Engine::Picture> Diamond_1;
    std::shared_ptr<const Engine::Picture> Diamond_2;
    std::shared_ptr<const Engine::Picture> Diamond_3;
    std::shared_ptr<const Engine::Picture> Diamond_4;
    std::shared_ptr<const Engine::Picture> Diamond_5;
    std::shared_ptr<const Engine::Picture> Diamond_6;
    std::shared_ptr<const Engine::Picture> Diamond_7;
    std::shared_ptr<const Engine::Picture> Diamond_8;
    std::shared_ptr<const Engine::Picture> Diamond_9;
    std::shared_ptr<const Engine::Picture> Diamond_10;
    std::shared_ptr<const Engine::Picture> Diamond_Jack;
    std::shared_ptr<const Engine::Picture> Diamond_Queen;
    std::shared_ptr<const Engine::Picture> Diamond_King;
    std::shared_ptr<const Engine::Picture> Club_1;
    std::shared_ptr<const Engine::Picture> Club_2;
    std::shared_ptr<const Engine::Picture> Club_3;
    std::shared_ptr<const Engine::Picture> Club_4;
    std::shared_ptr<const Engine::Picture> Club_5;
    std::shared_ptr<const Engine::Picture> Club_6;
    std::shared_ptr<const Engine::Picture> Club_7;
    std::shared_ptr<const Engine::Picture> Club_8;
    std::shared_ptr<const Engine::Picture> Club_9;
    std::shared_ptr<const Engine::Picture> Club_10;
    std::shared_ptr<const Engine::Picture> Club_Jack;
    std::shared_ptr<const Engine::Picture> Club_Queen;
    std::shared_ptr<const Engine::Picture> Club_King;
    std::shared_ptr<const Engine::Picture> Spades_1;
    std::shared_ptr<const Engine::Picture> Spades_2;
    std::shared_ptr<const Engine::Picture> Spades_3;
    std::shared_ptr<const Engine::Picture> Spades_4;
    std::shared_ptr<const Engine::Picture> Spades_5;
    std::shared_ptr<const Engine::Picture> Spades_6;
    std::shared_ptr<const Engine::Picture> Spades_7;
    std::shared_ptr<const Engine::Picture> Spades_8;
    std::shared_ptr<const Engine::Picture> Spades_9;
    std::shared_ptr<const Engine::Picture> Spades_10;
    std::shared_ptr<const Engine::Picture> Spades_Jack;
    std::shared_ptr<const Engine::Picture> Spades_Queen;
    std::shared_ptr<const Engine::Picture> Spades_King;

    // Field names in field order: Heart_1 ... Heart_King, Diamond_..., Club_..., Spades_....
    static const std::array<std::string_view, FIELD_COUNT>& FieldNames();
    // Position in field order of the field for this suit and rank; none outside the tables.
    static std::optional<std::size_t> FieldIndex(Model::CardColor color, Model::CardValue value);
    static std::optional<std::size_t> FieldIndex(std::string_view fieldName);

    // The field at a position in field order; null past the last.
    PicturePtr* Field(std::size_t index);
    const PicturePtr* Field(std::size_t index) const;

    // The front for a suit and rank: null outside the tables or when the field is empty.
    PicturePtr GetFront(Model::CardColor color, Model::CardValue value) const;
    PicturePtr GetFront(std::string_view fieldName) const;
};

} // namespace Quorvel::Data
