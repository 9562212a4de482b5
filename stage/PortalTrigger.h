#pragma once
// The stage-start portal of the lobby.
#include "engine/object/Component.h"

class PortalTrigger : public engine::Behaviour {};
