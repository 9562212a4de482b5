#pragma once
// Keeps the first object carrying it across scene loads; the objects of later
// copies (a scene loaded again) destroy themselves.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class KeepFirstComponent : public engine::Behaviour {
public:
    void Awake() override;

    static KeepFirstComponent* Instance() { return _instance.Get(); }

private:
    static inline engine::Ref<KeepFirstComponent> _instance;
};
