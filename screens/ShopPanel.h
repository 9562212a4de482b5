#pragma once
// The shop screen. So far what the popup and the hub ask of it: the tab it opens on
// and the answers to its purchase question, which come with the shop itself.
#include <cstdint>

#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class ShopPanel : public engine::Behaviour {
public:
    // The tab the shop was last opened on; -1 before it first opens.
    int32_t curSelect = -1;

    void InitShop(int32_t select) { curSelect = select; }
    void RunBuyAction() { DebugUtil::LogWarning("ShopPanel: buying is not built yet"); }
    void CancleShopButton() {}
    // Redraws the shop's buttons after a purchase; comes with the shop itself.
    void UpdateShopComponent() {}
};
