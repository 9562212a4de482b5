#pragma once
// The world manager of a zone scene. So far the scene-bound instance and the flag
// that tells the lobby the zone's set-up is done.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> instance;

    // Set once the zone scene has placed its pointer.
    bool isSetPointer = false;

    void Awake() override {
        if (!instance) instance = this;
    }
};
