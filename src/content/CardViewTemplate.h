#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace Content {

// The card on the board, as the card-view pool clones it:
//
//   CardView            its own rectangle (pivot at the top centre, where flights aim), the card
//                       view and its layout element
//     BackImage         } centred, full height: their widths turn the card over
//     FrontImage        }
//     AutoMoveButton    a clear button over the whole card: the tap
//     CardStackLayout   the carried cards hang here, drawn over this card
//
// Clones start inactive: idle cards cost nothing until the pool hands them out.
class CardViewTemplate {
public:
    static std::shared_ptr<const Engine::Template> Make();
};

} // namespace Content
