#pragma once

#include <optional>

#include "controller/DrawStack.h"
#include "controller/PlayerMove.h"

namespace Quorvel::Controller {

class DrawMove : public PlayerMove {
public:
    DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet);
    // A draw restored from a text: `performed` is what it did, none when the text did not say.
    DrawMove(Controller::DrawStack* _drawStack, Controller::RuleSet* ruleSet,
             std::optional<DrawRecord> performed);

    // What DoMove did; none before it ran, or for a restored draw whose text did not say.
    const std::optional<DrawRecord>& Performed() const { return performed; }
    Controller::DrawStack* Destination() const override { return drawStack; }

    bool IsAllowed() const override;
    void DoMove() override;
    // Gives back exactly the pile the draw found; without its record, judges from the lists.
    void UndoMove() override;
    bool CanUndo() const override;
    std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const override;

private:
    Controller::DrawStack* drawStack;
    std::optional<DrawRecord> performed;
};

} // namespace Quorvel::Controller
