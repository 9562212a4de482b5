#include "ui/NumbersRenderer.h"

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

void NumbersRenderer::SetLoad() {
    isLoaded = true;
    originScale = glm::vec3(originModifier);
}

void NumbersRenderer::InitInfo() { isCri = false; }

void NumbersRenderer::Init(glm::vec3 pos, int32_t dam, int32_t status) {
    if (!isLoaded) SetLoad();
    value = dam;
    life = lifeOrigin;
    blockPos = pos;
    blockPos.x += engine::Random::Range(-0.1f, 0.1f);
    blockPos.z += engine::Random::Range(-0.1f, 0.1f);
    Owner()->SetPosition(blockPos + glm::vec3(0.0f, 1.0f, 0.0f));
    Owner()->SetLocalScale(originScale);
    SetColorByStatus(status);
    SetLookByStatus(status);
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
}

// The ones digit keeps the sign of the status: -11 gives -1.
void NumbersRenderer::SetColorByStatus(int32_t status) {
    int32_t c = status % 10;
    if (c == 0) {
        blockC = {1.0f, 0.0f, 0.0f, 1.0f};
    } else if (c == 1) {
        blockC = status >= 40 && status <= 69 ? glm::vec4(1.0f, 0.92f, 0.016f, 1.0f) : glm::vec4(1.0f);
    }
}

void NumbersRenderer::SetLookByStatus(int32_t status) {
    bool own = status % 10 == 0;
    switch (status / 10) {
        case -1: value = -1; break;
        case 1: scaleVar = 0.8f; benefit = own ? 2 : 1; break;
        case 2: scaleVar = 1.6f; benefit = 2; break;
        case 3: scaleVar = 2.2f; benefit = own ? 2 : 3; break;
        case 4: scaleVar = 1.0f; benefit = 1; isCri = true; break;
        case 5: scaleVar = 2.0f; benefit = 2; isCri = true; break;
        case 6: scaleVar = 2.5f; benefit = 3; isCri = true; break;
        case 10: scaleVar = 2.0f; benefit = 4; blockC = healC; break;
        default:
            DebugUtil::Log("color exception!!!");
            blockC = {0.0f, 0.0f, 0.0f, 1.0f};
            break;
    }
}

void NumbersRenderer::LateUpdate() {
    life -= engine::Time::DeltaTime();
    if (life < 0.0f) {
        InitInfo();
        Owner()->SetActive(false);
    }
}
