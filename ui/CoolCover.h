#pragma once
// The radial cooldown cover of cards and potion slots: shown at full fill, drained
// over the cooldown's seconds of game time (so it stops while the game is paused),
// then hidden, which frees the card or slot again.
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphics.h"

engine::Routine DrainCoolCover(engine::Ref<engine::Image> cover, float duration);
