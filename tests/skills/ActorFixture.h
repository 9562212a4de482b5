#pragma once
// Projectile actors flown one fixed step per frame (0.02 s) beside the executor's small
// battlefield, with a launcher and a follow camera that record what the actors report.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/Time.h"
#include "engine/object/Rotation.h"
#include "engine/render/Camera.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "stage/CameraControl.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {

struct Report {
    enum Kind { Unit, Area, Spawn } kind;
    engine::SceneObject* object;  // the unit hit, or the actor
    glm::vec3 at;
    bool spawnCheck;
    float time;
};

// Writes into the fixture's list, which outlives a launcher that a trap removes.
class RecordingLauncher : public SkillAction {
public:
    void SendHit(engine::SceneObject* hitUnit, bool spawnCheck) override { Add(Report::Unit, hitUnit, spawnCheck); }
    void SendHitAt(engine::SceneObject* tr, bool spawnCheck) override { Add(Report::Area, tr, spawnCheck); }
    void CheckSpawn(engine::SceneObject* tr) override { Add(Report::Spawn, tr, true); }
    std::vector<Report>* sink = nullptr;

private:
    void Add(Report::Kind kind, engine::SceneObject* o, bool spawnCheck) {
        sink->push_back({kind, o, o ? o->Position() : glm::vec3(0.0f), spawnCheck, engine::Time::SinceStart()});
    }
};

class RecordingCamera : public CameraControl {
public:
    void ShakeCamera(float amount, float duration) override {
        shakes.push_back({amount, duration});
        CameraControl::ShakeCamera(amount, duration);
    }
    std::vector<glm::vec2> shakes;
};

class FrameCall : public engine::Behaviour {
public:
    void Update() override {
        if (call) std::exchange(call, nullptr)();
    }
    std::function<void()> call;
};

class ActorFixture : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        engine::SceneObject* cam = engine::CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        camera = cam->AddComponent<RecordingCamera>();
        engine::SceneObject* effect = engine::CreateObject("effect", container);
        launcher = effect->AddComponent<RecordingLauncher>();
        launcher->sink = &reports;
        launcher->tTag = "Enemy";
        launcher->arcAngle = 45;
    }

    struct ActorParts {
        BulletAction::MoveType move = BulletAction::MoveType::Shooting;
        glm::vec3 at{0.0f};
        bool body = true;        // a physics body: hits by contact rather than by distance
        bool explosion = false;  // an explosion effect of 0.5 s
        float radius = 0.3f;
        bool volume = true;  // a trigger sphere of `radius`
    };
    // A launched-ready actor facing +z, set up by the recording launcher.
    BulletAction* Actor(const ActorParts& parts, SkillAction::ActorType type = SkillAction::ActorType::SimpleTarget) {
        engine::SceneObject* o = engine::CreateObject("actor", container);
        o->SetPosition(parts.at);
        if (parts.volume) {
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->radius = parts.radius;
            sphere->isTrigger = true;
        }
        if (parts.body) {
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->isKinematic = true;
            rb->useGravity = false;
        }
        auto* a = o->AddComponent<BulletAction>();
        a->moveType = parts.move;
        a->camDither = 0.25f;
        if (parts.explosion) {
            engine::SceneObject* e = engine::CreateObject("explosion", o);
            a->explosionEff = e->AddComponent<engine::ParticleSystem>();
            a->explosionEff->loop = false;
            a->explosionEff->playOnAwake = false;
            a->explosionEff->duration = 0.5f;
        }
        a->InitActor(launcher, type, true);
        return a;
    }
    // Runs `launch` inside the next frame's per-frame pass, as a launcher's routine does.
    void InFrame(std::function<void()> launch) {
        engine::SceneObject* o = engine::CreateObject("launch");
        o->AddComponent<FrameCall>()->call = std::move(launch);
        host->RunFrame();
        engine::DestroyNow(o);
    }
    // A wall or floor the actors meet.
    engine::SceneObject* Block(const std::string& tag, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject* o = engine::CreateObject(tag);
        o->SetTag(tag);
        o->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    // Frames until the actor's object is gone (at most `limit` seconds); its last position.
    glm::vec3 FlyOut(BulletAction* a, float limit = 30.0f) {
        engine::Ref<engine::SceneObject> o = a->Owner();
        glm::vec3 last = o->Position();
        for (float t = 0.0f; o && t < limit; t += 0.02f) {
            last = o->Position();
            host->RunFrame();
        }
        return last;
    }
    // A unit the actor passes through without contact.
    static void NoCollider(Fighter& f) { engine::DestroyNow(f.object->GetComponent<engine::CapsuleCollider>()); }

    int Count(Report::Kind kind) const {
        int n = 0;
        for (const Report& r : reports) n += r.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<Report> reports;
    RecordingCamera* camera = nullptr;
    RecordingLauncher* launcher = nullptr;
};

}  // namespace skilltest
