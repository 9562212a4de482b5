#pragma once
// One floating number block of the battle's pool. For now the start of a number by its
// hit status code (value, size factor, mark and colour) and its life; the digits and
// marks are drawn by the block's own sprites.
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"

class NumbersRenderer : public engine::Behaviour {
public:
    int32_t value = 0;
    bool isCri = false;
    // 1 the down arrow, 2 none, 3 the up arrow, 4 the heal mark.
    int32_t benefit = 2;
    float life = 0.0f;
    float scaleVar = 1.0f;
    float lifeOrigin = 1.0f;
    glm::vec4 blockC{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 healC{0.3f, 1.0f, 0.1f, 1.0f};
    glm::vec3 originScale{1.0f};
    float originModifier = 1.0f;
    bool isLoaded = false;
    glm::vec3 blockPos{0.0f};
    FIELDS(lifeOrigin, healC, originModifier)

    void Init(glm::vec3 pos, int32_t dam, int32_t status);
    void SetLoad();
    void InitInfo();
    void LateUpdate() override;

private:
    void SetColorByStatus(int32_t status);
    void SetLookByStatus(int32_t status);
};
