#pragma once
// The battle clock of the head-up display: holds the battle until the start is
// confirmed, counts 3-2-1-go, releases the deck, then counts the time limit down
// once a second of game time and ends the battle by time. In the lobby it only
// registers itself.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class MainUpdate : public engine::Behaviour {
public:
    enum class UseType { Main = 0, Lobby = 1 };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartBattleDelayCount();
    // The battle scene's clock still holds for the player's start: the field stands
    // still until then (the units take no decisions and run no timers, the monster
    // spawners release nothing), so the battle is the same however long the start took.
    static bool HoldsForStart();
    void CheckBattleTime();
    void ShowWaveWarning();
    void SetOver() { isOver = true; }

    UseType uType = UseType::Main;
    bool isMain = false;
    engine::Ref<engine::Text> battleTxt;
    float timer = 0.0f;
    float warnTimer = 0.0f;
    glm::vec4 warnTextColor{1.0f};
    std::string warnStr;
    int32_t battleTimeSum = 0;
    bool isOver = false;
    engine::Ref<engine::Text> startDelayCountT;
    int32_t startDelayCount = 0;
    bool isStartWait = false;
    bool isScanHold = false;
    bool isWaveWarn = false;

    FIELDS(uType, battleTxt, startDelayCountT)

private:
    void Tick();
    void CountDown();
    void BlinkWaveWarning();
    void ShowCountText(bool shown);
    void ShowBattleTime();
};
