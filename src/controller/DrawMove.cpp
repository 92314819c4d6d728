/*
 * A draw from the pile as a move that can be undone. The pile does the work, and the move keeps
 * the record it returns, which then steers the undo, the undo check and the saved model. UndoMove
 * leaves the record in place; another DoMove replaces it.
 */
#include "controller/DrawMove.h"

#include "controller/RuleSet.h"
#include "model/DrawMoveModel.h"

namespace Quorvel::Controller {

DrawMove::DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet)
    : PlayerMove(ruleSet, Quorvel::Model::PlayerMoveKind::Draw), drawStack(_drawStack) {}

DrawMove::DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet,
                   std::optional<DrawRecord> performed)
    : PlayerMove(ruleSet, Quorvel::Model::PlayerMoveKind::Draw), drawStack(_drawStack), performed(performed) {
}

bool DrawMove::IsAllowed() const {
    return RuleSet != nullptr && RuleSet->DrawMoveAllowed();
}

void DrawMove::DoMove() {
    if (drawStack != nullptr) {
        performed = drawStack->DrawCard();
    }
}

void DrawMove::UndoMove() {
    if (drawStack == nullptr) {
        return;
    }
    if (performed) {
        drawStack->UndoDraw(*performed);
    } else {
        // This puts back a single card, so CanUndo refuses a draw without a record when the pile
        // turns several cards or refills its fan.
        drawStack->UndoDraw();
    }
}

bool DrawMove::CanUndo() const {
    // Without a pile the draw did nothing and its undo does nothing.
    return drawStack == nullptr || drawStack->CanUndoDraw(performed ? &*performed : nullptr);
}

std::unique_ptr<Quorvel::Model::PlayerMoveModel> DrawMove::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::DrawMoveModel>();
    model->Type = Quorvel::Model::PlayerMoveType::DrawMove;
    if (RuleSet != nullptr) {
        model->RuleSet = RuleSet->RuleSetModel();
    }
    if (performed) {
        model->TurnedOver = performed->TurnedOver;
        model->DrawnCardsBefore = performed->DrawnCardsBefore;
        // A draw of three stores 3; one card, or none from an empty pile, leaves the model's
        // default.
        if (performed->CardsTurned > 1) {
            model->CardsTurned = performed->CardsTurned;
        }
    }
    return model;
}

} // namespace Quorvel::Controller
