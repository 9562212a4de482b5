/*
 * Declares the wheel's settings, its spin state and the handlers registered by name in
 * DeclareMethods. The lists items, nums and rotStep share one index from 0 to 5, and rSelect is
 * that index for the current spin. The stop runs through its flags in order: isReadyStop, then
 * isStop, then isPeak.
 */
#pragma once
// The lucky roulette: six prize slots on a wheel that the player spins and stops by
// hand. The winning slot is drawn when the spin starts; the wheel comes to rest on it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

class RoulettePanel : public engine::Behaviour {
public:
    enum class RouletteType : int32_t { FriendPoint = 0, LuckyBattle = 1, LuckyLobby = 2 };

    engine::Ref<engine::SceneObject> board;
    engine::Ref<engine::Button> farmDefaultBtn;
    engine::Ref<engine::Button> farmDoubleBtn;
    engine::Ref<engine::Text> farmNoticeT;
    engine::Ref<engine::Text> friendP;
    engine::Ref<engine::Button> rouletteBtn;
    engine::Ref<engine::Button> stopBtn;
    FIELDS(board, farmDefaultBtn, farmDoubleBtn, farmNoticeT, friendP, rouletteBtn, stopBtn)

    RouletteType uType = RouletteType::FriendPoint;
    // Multiplied by the frame time and by 10 at the start of a spin to give rotSpeed.
    float startSpeed = 30.0f;
    std::vector<engine::Ref<engine::Text>> blockNums;
    std::vector<int32_t> items = std::vector<int32_t>(6, 0);
    std::vector<int32_t> nums = std::vector<int32_t>(6, 0);
    bool isFarmDouble = false;
    // Colour of farmDefaultBtn as first seen, given to the chosen farm button.
    glm::vec4 farmBtnC{1.0f};
    bool isRun = false;
    bool isStop = false;
    // Set once timer has passed one second; until then SetStop does nothing.
    bool isReadyStop = false;
    // Marks that targetAngle has been fixed for this stop.
    bool isPeak = false;
    bool isLoaded = false;
    int32_t rSelect = 0;
    float rotSpeed = 0.0f;
    float rotAngle = 0.0f;
    float targetAngle = 0.0f;
    float timer = 0.0f;
    // Wheel angle in degrees for each prize. The slots are 60 apart: -120 and -60 are the same
    // places as 240 and 300.
    static constexpr std::array<int32_t, 6> rotStep = {0, 60, 120, 180, -120, -60};
    // Each prize index appears twice in the twelve entries, so no prize has a larger share of the
    // table.
    static constexpr std::array<int32_t, 12> rndSeed = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};

    void Update() override;

    void ShowRoulette(RouletteType type);
    void SelectFarmRouletteType(bool isDouble);
    void RunRotation();
    void SetStop();
    void HideRoulette() { Owner()->SetActive(false); }
    void Server_OnRouletteAds(const std::string& json);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SelectFarmRouletteType", &RoulettePanel::SelectFarmRouletteType);
        t.Add("RunRotation", &RoulettePanel::RunRotation);
        t.Add("SetStop", &RoulettePanel::SetStop);
        t.Add("HideRoulette", &RoulettePanel::HideRoulette);
    }

private:
    void InitLoad(RouletteType type);
    void SetRoulette();
    void ButtonActivate(bool act);
    void SetRouletteReward();
    void GetTargetAngle();
    void RotateRoulette();
    void FinishSpin();
};
