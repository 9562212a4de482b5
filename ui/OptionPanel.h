#pragma once
// The options board. So far the account-link operations the hub and the popup call,
// which come with the board itself.
#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class OptionPanel : public engine::Behaviour {
public:
    void RunAccountLink() { DebugUtil::LogWarning("OptionPanel: linking the account is not built yet"); }
    void CheckAcountLink() {}
};
