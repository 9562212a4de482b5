#pragma once
// Base of lazily created singleton components that survive scene loads. The
// first Instance adopts a T already in the loaded scenes, or makes an object
// named "<T> (singleton)". Once the application quits (or a T is destroyed)
// it creates nothing again and answers null.
#include <mutex>
#include <string>

#include "core/DebugUtil.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    static T* Instance() {
        if (_isQuitting) {
            DebugUtil::LogWarning("[Singleton] Instance '" + TypeName() +
                                  "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(_syncobj);
        if (_instance) return _instance.Get();
        if (!engine::World::Current()) {
            DebugUtil::LogError("[Singleton] No world to find or create '" + TypeName() + "' in");
            return nullptr;
        }
        if (!Adopt()) Make();
        return _instance.Get();
    }

    // The instance if one was made or adopted; never creates one.
    static T* Existing() { return _instance.Get(); }
    static bool IsQuitting() { return _isQuitting; }
    // A new world is a new run: the host (and tests) forget the last one.
    static void ResetForNewRun() {
        _instance.Reset();
        _isQuitting = false;
    }

    void OnApplicationQuit() override { _isQuitting = true; }
    void OnDestroy() override { _isQuitting = true; }

protected:
    static void MarkQuitting() { _isQuitting = true; }

private:
    static std::string TypeName() { return engine::TypeInfoOf<T>().name; }

    static bool Adopt() {
        std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.empty()) return false;
        _instance = found.front();
        _instance->Owner()->SetSurvivesSceneLoad(true);
        if (found.size() > 1) {
            DebugUtil::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
        }
        DebugUtil::Log("[Singleton] Using instance already created: " + _instance->Owner()->Name());
        return true;
    }

    static void Make() {
        engine::SceneObject* object = engine::CreateObject(TypeName() + " (singleton)");
        object->SetSurvivesSceneLoad(true);
        _instance = object->AddComponent<T>();
    }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _syncobj;
    static inline bool _isQuitting = false;
};
