#pragma once
// The deck panel and the settlement of a finished battle. For now the calls the
// battle clock and the result display make.
#include "engine/object/Component.h"

class Inventory : public engine::Behaviour {
public:
    virtual void SetAllSlotDelay(float t) { (void)t; }
    virtual void SetBattleStartDeck() {}
    virtual void SetClearResult(bool win) { (void)win; }
};
