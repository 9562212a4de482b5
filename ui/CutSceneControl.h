#pragma once
// The dialogue cut-scene player: plays one talk type of the talk table over a stopped
// game, line by line on taps, with a fade in and out by a fixed step per frame. Blocks
// are reused between cut scenes; a talk longer than the panel's blocks clones more
// from the first.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class TalkParam;

class CutSceneControl : public engine::Behaviour {
public:
    // Its end lets the lobby tutorial go on.
    static constexpr int32_t kLobbyTalk = 101;
    static constexpr float kTickFallback = 0.01f;

    std::vector<engine::Ref<TalkParam>> allBlocks;
    engine::Ref<engine::SceneObject> blockGroup;
    std::vector<engine::Sprite> backCuts;
    engine::Ref<engine::SceneObject> staticMenu;
    engine::Ref<engine::Image> cover;
    glm::vec4 coverC{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Image> bottomImg;
    engine::AudioClipHandle bgmClip;
    float speed = 1.0f;
    FIELDS(allBlocks, blockGroup, backCuts, staticMenu, cover, coverC, bottomImg, bgmClip, speed)

    float scaleFactor = 1.0f;
    float hStep = 0.0f;
    glm::vec3 basePos{0.0f};
    glm::vec3 ogGroupPos{0.0f};
    glm::vec3 rightPos{0.0f};
    glm::vec3 centerPos{0.0f};
    int32_t talkType = 0;
    int32_t talkLength = 0;
    int32_t curStep = 0;
    float nextY = 0.0f;
    bool isReady = false;
    float tick = 0.0f;
    bool isFadeRun = false;
    bool isFadeOut = false;
    bool isOut = false;
    bool isLoaded = false;

    void Update() override;

    void ShowCutScene(int32_t type);
    void SetNext();
    void RepeatCutScene();
    void SetReady() { isReady = true; }
    engine::Sprite LoadCutSceneBackImage(int32_t id) const;

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowCutScene", &CutSceneControl::ShowCutScene);
        t.Add("SetNext", &CutSceneControl::SetNext);
        t.Add("RepeatCutScene", &CutSceneControl::RepeatCutScene);
    }

private:
    void InitLoad();
    void ResetCutScene();
    void SetUpBlock(size_t index, int32_t rowId);
    TalkParam* BlockAt(size_t index);
    void StartMusic();
    void SetClose();
    void StepFade();
    void Complete();
    void SetCoverAlpha(float alpha);
    float CoverAlpha() const;
};
