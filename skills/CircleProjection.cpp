#include "skills/CircleProjection.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Room.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "skills/CircleShots.h"

namespace {

// Hidden one-shot copies, the last kept at the back.
std::vector<engine::Ref<engine::SceneObject>>& KeptShots() {
    // Room for the copies a thousand-unit fight keeps at once.
    static auto kept = engine::WithRoom<std::vector<engine::Ref<engine::SceneObject>>>(4096);
    return kept;
}

const CircleProjection* ShotCircle(const engine::SceneObject& copy) {
    return copy.ChildCount() > 0 ? copy.Child(0)->GetComponent<CircleProjection>() : nullptr;
}

// A kept copy stands in for a new one only where the new one would look the same.
bool LooksLike(const engine::SceneObject& kept, const engine::SceneObject& original) {
    const CircleProjection* a = ShotCircle(kept);
    const CircleProjection* b = ShotCircle(original);
    return a && b && kept.Name() == original.Name() && kept.ChildCount() == original.ChildCount() &&
           kept.LocalScale() == original.LocalScale() && a->Owner()->LocalRotation() == b->Owner()->LocalRotation() &&
           a->curType == b->curType && a->upSpeed == b->upSpeed && a->mtlBase == b->mtlBase &&
           a->mtlBlind == b->mtlBlind && a->mtlAntiMeze == b->mtlAntiMeze && a->mtlImpact == b->mtlImpact &&
           a->mtlAntiBuff == b->mtlAntiBuff && a->mtlBuffSpeed == b->mtlBuffSpeed &&
           a->mtlRangeHeal == b->mtlRangeHeal && a->mtlCursePower == b->mtlCursePower;
}

}  // namespace

engine::SceneObject* ShowOneShotCircle(const engine::SceneObject* original, const glm::vec3& at, const glm::quat& turn,
                                       engine::SceneObject* parent) {
    auto& kept = KeptShots();
    // Copies gone with their scene, or kept in another world's container, are let go.
    std::erase_if(kept, [parent](const engine::Ref<engine::SceneObject>& shot) {
        return !shot || shot->DestroyPending() || shot->Parent() != parent;
    });
    // The last kept of the same look: where units of several looks take turns, each look
    // finds its own copies again rather than a new one each time.
    auto same = std::find_if(kept.rbegin(), kept.rend(), [original](const engine::Ref<engine::SceneObject>& shot) {
        return LooksLike(*shot, *original);
    });
    engine::SceneObject* copy = nullptr;
    if (parent && same != kept.rend()) {
        copy = same->Get();
        kept.erase(std::next(same).base());
        copy->SetPosition(at);
        copy->SetRotation(turn);
    } else {
        copy = engine::Instantiate(original, at, turn, parent);
    }
    if (!copy->ActiveSelf()) copy->SetActive(true);
    return copy;
}

void KeepOneShotCircle(engine::SceneObject* copy) {
    copy->SetActive(false);
    KeptShots().emplace_back(copy);
}

void CircleProjection::Init() {
    isLoaded = true;
    originPos = Owner()->LocalPosition();
    circle = Owner()->GetComponent<engine::DecalProjector>();
}

// The decal's square spans the diameter, so the circle that fills it has radius `dist`.
void CircleProjection::SetRadius(float dist) {
    if (circle) circle->size = glm::vec2(dist * 2.0f);
}

void CircleProjection::SetMaterial(DrawType type) {
    if (!circle) return;
    const std::string* mtl = &mtlBase;
    switch (type) {
        case DrawType::RangeBlind: mtl = &mtlBlind; break;
        case DrawType::AntiMeze: mtl = &mtlAntiMeze; break;
        case DrawType::RangeImpact: mtl = &mtlImpact; break;
        case DrawType::AntiBuff: mtl = &mtlAntiBuff; break;
        case DrawType::BuffSpeed: mtl = &mtlBuffSpeed; break;
        case DrawType::RangeHeal: mtl = &mtlRangeHeal; break;
        case DrawType::CursePower: mtl = &mtlCursePower; break;
        default: break;
    }
    circle->material = *mtl;
}

void CircleProjection::RunFadeOutCircle(DrawType type, float dist) {
    if (!isLoaded) Init();
    if (dist > 0.0f) {
        SetRadius(dist);
        SetMaterial(type);
        Owner()->SetActive(true);
        if (Owner()->ActiveInHierarchy()) {
            StartRoutine("FadeOut");
            return;
        }
    }
    Owner()->SetActive(false);
}

void CircleProjection::RunFadeOutDuration(DrawType type, float dist, float duration) {
    if (!isLoaded) {
        Init();
        if (dist <= 0.0f) {
            Owner()->SetActive(false);
            return;
        }
        SetRadius(dist);
    }
    timer = 0.0f;
    duTime = duration;
    SetMaterial(type);
    Owner()->SetActive(true);
    if (Owner()->ActiveInHierarchy()) {
        StartRoutine("FadeOutDuration");
    } else {
        Owner()->SetActive(false);
    }
}

void CircleProjection::RunInstanceCircle(DrawType type, float dist) {
    if (!isLoaded) Init();
    engine::SceneObject* copy = Owner()->Parent();
    if (dist > 0.0f) {
        SetRadius(dist);
    } else if (copy) {
        engine::Destroy(copy);
    }
    SetMaterial(type);
    StartRoutine("RemoveUp");
}

namespace {

// One frame of a rise; true while the circle is still below the top.
bool RiseStep(engine::SceneObject& circle, float speed) {
    if (!(circle.LocalPosition().y < CircleProjection::kTopHeight)) return false;
    glm::vec3 p = circle.LocalPosition();
    p.y += speed * engine::Time::DeltaTime();
    circle.SetLocalPosition(p);
    return true;
}

}  // namespace

engine::Routine CircleProjection::Rise() {
    // Neither changes during a rise: each frame touches the circle's object alone.
    engine::SceneObject* const self = Owner();
    const float speed = upSpeed;
    while (RiseStep(*self, speed)) co_await engine::NextFrame(&self->LocalPosition());
}

engine::Routine CircleProjection::FadeOut() {
    Owner()->SetLocalPosition(originPos);
    engine::Routine rise = Rise();
    co_await rise;
    Owner()->SetActive(false);
}

engine::Routine CircleProjection::FadeOutDuration() {
    Owner()->SetLocalPosition(originPos);
    while (timer < duTime) {
        timer += engine::Time::DeltaTime();
        // Added every frame, so the swing's height depends on the frame rate.
        glm::vec3 p = Owner()->LocalPosition();
        p.y += std::sin(timer * 8.0f) * 0.3f;
        Owner()->SetLocalPosition(p);
        co_await engine::NextFrame();
    }
    engine::Routine rise = Rise();
    co_await rise;
    Owner()->SetActive(false);
}

engine::Routine CircleProjection::RemoveUp() {
    Owner()->SetLocalPosition(originPos);
    engine::Routine rise = Rise();
    co_await rise;
    if (engine::SceneObject* copy = Owner()->Parent()) KeepOneShotCircle(copy);
}
