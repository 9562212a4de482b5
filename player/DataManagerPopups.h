#pragma once
// How the play-state facade reaches the scene's UI hub: every call does nothing in a
// scene without one (the title, prologue and loading scenes).
#include <cstdint>

#include "core/formulas/Rounding.h"
#include "ui/UIManager.h"

namespace datamanager {

inline UIManager* Hub() { return UIManager::instance.Get(); }

inline MessagePanel* Popup() { return UIManager::ScenePopup(); }

inline void ShowState(MessagePanel::State state)
{
    if (MessagePanel* popup = Popup()) popup->ShowMessagePanel(state);
}

inline void ShowBuyResult(TokenType type, int32_t value)
{
    if (MessagePanel* popup = Popup()) popup->ShowBuyResult(type, value);
}

inline void ShowGetResult(TokenType type, int32_t value)
{
    if (MessagePanel* popup = Popup()) popup->ShowGetResult(type, value);
}

inline void UpdateResourceItem()
{
    if (UIManager* hub = Hub()) hub->UpdateResourceItem();
}

inline void UpdateBuyResult()
{
    if (UIManager* hub = Hub()) hub->UpdateBuyResult();
}

// Counters are 32 bits; a sum that leaves the range stops at its edge.
inline int32_t AddCount(int32_t a, int64_t b) { return Rounding::SaturateToInt(static_cast<int64_t>(a) + b); }

}  // namespace datamanager
