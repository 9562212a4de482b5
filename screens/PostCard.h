#pragma once
// One mail of the mailbox. So far the claim its deletion question confirms, which comes
// with the mailbox itself.
#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class PostCard : public engine::Behaviour {
public:
    void UsePostItem() { DebugUtil::LogWarning("PostCard: claiming mail is not built yet"); }
};
