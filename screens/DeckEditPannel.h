#pragma once
// The deck editor. So far what the unit grid and its buttons reach; editing the deck
// comes with the editor.
#include <cstdint>

#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class DeckEditPannel : public engine::Behaviour {
public:
    bool isFromBag = false;

    void ShowDeckEditPannel() { DebugUtil::LogWarning("DeckEditPannel: the deck editor is not built yet"); }
    // False: nothing entered the deck.
    bool UpdateDeckData(int64_t, bool) {
        DebugUtil::LogWarning("DeckEditPannel: editing a deck is not built yet");
        return false;
    }
};
