#pragma once
// One floating number block of the battle's pool: up to five digits drawn from sprites
// in the world, coloured and sized by the hit status code, with a miss mark, a critical
// background and an arrow or heal mark. It rises, pumps once and shrinks away, then
// returns itself to the pool by deactivating.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

// One digit place: the image shows the sprite of its digit.
class NumberRenderer : public engine::Behaviour {
public:
    int32_t value = 0;
    engine::Ref<engine::SpriteRenderer> image;
    // The digits 0 to 9.
    std::vector<std::string> sprites;
    FIELDS(image, sprites)

    int32_t Value() const { return value; }
    void SetValue(int32_t digit);
    // Digits outside 0 to 9 leave the image as it is.
    void Render();
};

class NumbersRenderer : public engine::Behaviour {
public:
    static constexpr int kPlaces = 5;

    int32_t value = 0;
    // Places 0 (leftmost) to 4.
    std::vector<engine::Ref<NumberRenderer>> numberRenderers;
    engine::Ref<engine::SpriteRenderer> missBlock;
    engine::Ref<engine::SpriteRenderer> expBlock;
    engine::Ref<engine::SpriteRenderer> combo;
    engine::Ref<engine::SpriteRenderer> criBack;
    engine::Ref<engine::SpriteRenderer> up;
    engine::Ref<engine::SpriteRenderer> down;
    engine::Ref<engine::SpriteRenderer> heal;
    bool isCri = false;
    // 1 the down arrow, 2 none, 3 the up arrow, 4 the heal mark.
    int32_t benefit = 2;
    glm::vec3 bcPos{0.0f};
    float life = 0.0f;
    float scaleVar = 1.0f;
    float lifeOrigin = 1.0f;
    glm::vec4 blockC{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 healC{0.3f, 1.0f, 0.1f, 1.0f};
    glm::vec4 expC{1.0f};
    glm::vec3 originScale{1.0f};
    int32_t varStep = 0;
    float originModifier = 1.0f;
    bool isLoaded = false;
    bool isUp = false;
    glm::vec3 blockPos{0.0f};
    glm::vec3 backOriginPos{0.0f};
    engine::Ref<engine::SceneObject> bPos;
    FIELDS(numberRenderers, missBlock, expBlock, combo, criBack, up, down, heal, lifeOrigin, healC, originModifier,
           bPos)

    void SetBlock();
    void Init(glm::vec3 pos, int32_t dam, int32_t status);
    void SetLoad();
    void InitInfo();
    void Render();
    void ShowBenefit(int32_t interval);
    void Pumping();
    void Moving();
    int32_t Value() const { return value; }
    void SetValue(int32_t v) { value = v; }
    void LateUpdate() override;

private:
    void SetColorByStatus(int32_t status);
    void SetLookByStatus(int32_t status);
    void ShowDigits(int32_t digits);
    NumberRenderer* Place(int32_t index) const;
};
