#pragma once
// Headless rendering: components keep what would be drawn as plain state that
// tests read (colours, materials by name, texture offsets, particle playback,
// sprites, decals, lights, line effects), plus the scene-wide fog and ambient light.
#include <string>

#include <glm/glm.hpp>

#include "engine/json/Fields.h"
#include "engine/json/InternedText.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class SceneObject;

class Renderer : public Behaviour {
public:
    std::string material;
    glm::vec4 color{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    FIELDS(material, color, mainTextureOffset)
};

// The kinds of renderer a model is made of: plain meshes (props, weapons) and the
// skinned body, so the body is found among a model's children and nothing else.
class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

class SpriteRenderer : public Behaviour {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    int32_t sortingOrder = 0;
    FIELDS(sprite, color, flipX, sortingOrder)
};

// A decal projected onto the ground (range circles, markers).
class DecalProjector : public Behaviour {
public:
    std::string material;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    FIELDS(material, color, size)
};

class Light : public Behaviour {
public:
    int32_t type = 1;  // 0 directional, 1 point, 2 spot
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    FIELDS(type, color, intensity, range)
};

// Plays for `duration` scaled seconds, or until stopped when it loops. Play and Stop
// reach the particle systems below it too, as effects are built of several; systems
// that are hidden (inactive or disabled) do not play. One that plays on awake
// starts again from the beginning each time it is shown (pooled effects), and one
// that is hidden stops.
class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    glm::vec4 startColor{1.0f};
    InternedText material;  // shared by copies: a fresh effect copy allocates no text
    FIELDS(duration, loop, playOnAwake, startColor, material)

    ParticleSystem() { PassUpdatesBy(true); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ParticleSystem& operator=(const ParticleSystem& other);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying(bool withChildren = true) const;
    float Time() const { return time; }

private:
    // Only a playing system has anything to do each frame.
    void SetPlaying(bool on) {
        playing = on;
        PassUpdatesBy(!on);
    }
    bool playing = false;
    float time = 0.0f;
};

// A bolt drawn between two objects for a while; it follows them and keeps their
// last positions when one is destroyed.
class LineEffect : public Behaviour {
public:
    LineEffect() { PassUpdatesBy(true); }
    LineEffect& operator=(const LineEffect&) = delete;  // a running bolt is not copied
    void Begin(SceneObject* from, SceneObject* to, float duration, bool firstRay);
    void Stop();
    void Update() override;
    bool IsPlaying() const { return playing; }
    bool FirstRay() const { return firstRay; }
    float Remaining() const { return remaining; }
    glm::vec3 StartPoint() const;
    glm::vec3 EndPoint() const;
    SceneObject* From() const { return from.Get(); }
    SceneObject* To() const { return to.Get(); }

private:
    void SetPlaying(bool on) {
        playing = on;
        PassUpdatesBy(!on);
    }
    Ref<SceneObject> from, to;
    glm::vec3 lastFrom{0.0f}, lastTo{0.0f};
    float remaining = 0.0f;
    bool playing = false;
    bool firstRay = false;
};

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsState {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float ambientIntensity = 1.0f;
    FIELDS(fog, fogColor, fogDensity, fogStartDistance, fogEndDistance, ambientLight, fogMode, ambientIntensity)
};

// The scene-wide settings; a scene load may replace them.
class RenderSettings {
public:
    static RenderSettingsState& State();
    static void Reset();
};

}  // namespace engine
