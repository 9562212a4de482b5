#pragma once
// What the resource and skill anchors share: the side their tip opens on and the
// 0.3-second wait (scaled game time) during which a second tap is ignored.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

class MiniTip;

class TipAnchor : public engine::Behaviour {
public:
    bool isRun = false;
    bool isRight = false;
    float runDelay = 0.3f;
    engine::Ref<MiniTip> tipPanel;

    // A hidden anchor drops its wait with it: a routine stops with its object, and an
    // anchor hidden within the wait would otherwise never open a tip again.
    void OnDisable() override { isRun = false; }

protected:
    // The hub's general tip, and the side from the anchor's place now.
    void InitAnchor();
    // False while the tooltip shows or the wait runs; otherwise the wait is marked.
    bool BeginOpen() const;
    void StartWait();

private:
    engine::Routine ClearRun();
};
