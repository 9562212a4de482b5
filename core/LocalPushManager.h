#pragma once
#include "engine/object/Component.h"

class LocalPushManager : public engine::Behaviour {};
