#pragma once
// A zone gimmick (boxes, bonus objects).
#include "engine/object/Component.h"

class GimmickControl : public engine::Behaviour {};
