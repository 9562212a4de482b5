#pragma once
// A zone gimmick (boxes, bonus objects).
#include "engine/event/Event.h"
#include "engine/object/Component.h"

class GimmickControl : public engine::Behaviour {
public:
    // A unit's hit frame has reached the gimmick.
    void RunGimmickAction() { actionEvent.Invoke(); }

    engine::Event<> actionEvent;
};
