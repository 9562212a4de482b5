/*
 * Fills a time bar in steps of one second over seconds * count and spaces marks up the height of
 * the mark's parent. SetWaveGuide comes first: it fixes the end time, empties the bar and raises
 * isRun, without which Update does nothing. Update then counts the seconds in secTime and lowers
 * isRun itself at the end.
 */
#include "stage/WaveSpawnGuide.h"

#include "core/GameInstance.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/UIManager.h"

void WaveSpawnGuide::SetBarRate(float rate) {
    if (!frontBar) return;
    engine::SceneObject* bar = frontBar->Owner();
    const glm::vec3 s = bar->LocalScale();
    bar->SetLocalScale({barScale.x, rate, s.z});
}

void WaveSpawnGuide::SetWaveGuide(int32_t seconds, int32_t count, int32_t faceId) {
    endTime = seconds * count;
    timer += static_cast<float>(TimeDefine::TimeBattleDelayCount);
    if (frontBar) barScale = glm::vec2(frontBar->Owner()->LocalScale());
    barScale.y = 0.0f;
    SetBarRate(0.0f);
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    if (bossFace && icons) bossFace->sprite = icons->LoadGoalIcon(faceId);
    engine::SceneObject* mark = baseTideSpot.Get();
    engine::SceneObject* parent = mark ? mark->Parent() : nullptr;
    const auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && count > 0) {
        const float canvas = UIManager::instance ? UIManager::instance->GetCanvasScaleFactor() : 1.0f;
        // With a height of 600, a scale of 1 and 3 tides the step is 200: the mark moves up by 200
        // and one copy sits at 400.
        const float step = rect->size.y / canvas / static_cast<float>(count);
        const glm::vec3 first = mark->LocalPosition();
        mark->SetLocalPosition(first + glm::vec3(0.0f, step, 0.0f));
        for (int32_t k = 2; k < count; ++k) {
            engine::SceneObject* copy = engine::Instantiate(mark, parent);
            copy->SetLocalPosition(first + glm::vec3(0.0f, step * static_cast<float>(k), 0.0f));
        }
    }
    isRun = true;
    Owner()->SetActive(true);
}

void WaveSpawnGuide::Update() {
    if (!isRun) return;
    timer -= engine::Time::DeltaTime();
    if (timer >= 0.0f) return;
    ++secTime;
    // Adding one, rather than setting one, carries the frame's overshoot into the next second, so
    // the count does not drift.
    timer += 1.0f;
    if (secTime < endTime) {
        SetBarRate(static_cast<float>(secTime) / static_cast<float>(endTime));
    } else {
        isRun = false;
    }
}

void WaveSpawnGuide::HideWaveGuide() { Owner()->SetActive(false); }
