#pragma once

#include "controller/PlayerMove.h"

namespace Quorvel::Controller {

class DrawStack;

class DrawMove : public PlayerMove {
public:
    DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet);

    bool IsAllowed() const override;
    void DoMove() override;
    void UndoMove() override;
    std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const override;

private:
    Controller::DrawStack* drawStack;
};

} // namespace Quorvel::Controller
