#pragma once
// A fly icon: it springs out from where it was made, then homes in on a point, pumps
// its target on arrival (when the target carries a UIDeco) and is destroyed.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/SpriteSheet.h"

class PotSeedItem : public engine::Behaviour {
public:
    float speed = 0.7f;
    float spawnSpeed = 0.0f;
    engine::Ref<engine::SceneObject> target;
    glm::vec3 targetPos{0.0f};
    float timer = 0.0f;
    glm::vec3 rndPos{0.0f};

    // One icon from a template at a screen point in a layer; null without a template.
    static PotSeedItem* MakeIcon(engine::SceneObject* templ, engine::SceneObject* layer, const glm::vec3& point);
    // Range widens the spring-out: up to ten times it sideways and above the 100 units.
    void InitSeedMove(const engine::Sprite& face, engine::SceneObject* targetObject, const glm::vec3& point,
                      float range);
    void Update() override;

private:
    bool moving = false;
};
