#include "controller/DrawMove.h"

#include "controller/DrawStack.h"
#include "controller/RuleSet.h"
#include "model/DrawMoveModel.h"

namespace Quorvel::Controller {

DrawMove::DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet)
    : PlayerMove(ruleSet), drawStack(_drawStack) {}

bool DrawMove::IsAllowed() const {
    return RuleSet != nullptr && RuleSet->DrawMoveAllowed();
}

void DrawMove::DoMove() {
    if (drawStack != nullptr) {
        drawStack->DrawCard();
    }
}

void DrawMove::UndoMove() {
    if (drawStack != nullptr) {
        drawStack->UndoDraw();
    }
}

std::unique_ptr<Quorvel::Model::PlayerMoveModel> DrawMove::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::DrawMoveModel>();
    model->Type = Quorvel::Model::PlayerMoveType::DrawMove;
    if (RuleSet != nullptr) {
        model->RuleSet = RuleSet->RuleSetModel();
    }
    return model;
}

} // namespace Quorvel::Controller
