/*
 * Keeps the state of one panel in a single component: the chosen InfoType with its id and target
 * object, the scene references of both boards, and the numbers behind the upgrade bar. A new panel
 * has no type and no stored action, and its lock, lap, pump and load flags are down. Four methods
 * are also published by name through DeclareMethods; the rest are plain C++ calls.
 */
#pragma once
// The lobby's small menu for a garden object: a short board (one question and a
// confirm, used to take a planted unit back into the bag) and a long board with an
// upgrade group (price and duration, a bar that counts the time down once a second,
// and a finish-now button priced in gems).
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "ui/GuideTips.h"

class SubMenuPanel : public engine::Behaviour {
public:
    // The zero value stands for no request and is what curType starts with, so a new action needs
    // a nonzero number.
    enum class InfoType : int32_t { None = 0, ReplacePlant = 1, UpgradeDeco = 2 };
    using BarAction = std::function<void()>;

    // Empty until something assigns it; calling an empty std::function throws, so test it before
    // the call.
    BarAction bAction;
    InfoType curType = InfoType::None;
    int64_t curId = 0;
    engine::Ref<engine::SceneObject> targetBody;
    // One value in the braces fills the four components, so this starts as opaque white, while
    // rejectC starts as opaque red.
    glm::vec4 confirmC{1.0f};
    glm::vec4 rejectC{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Text> shortT;
    engine::Ref<engine::SceneObject> shortMenu;
    engine::Ref<GuideTips> shortTip;
    engine::Ref<engine::Text> longName, longT;
    engine::Ref<engine::SceneObject> longMenu;
    engine::Ref<GuideTips> longTip;
    engine::Ref<engine::SceneObject> upgradeGroup;
    engine::Ref<engine::Text> upNoticeT;
    engine::Ref<engine::Button> upButton;
    engine::Ref<engine::SceneObject> maxComment;
    engine::Ref<engine::Text> upBtnT, barOverT;
    engine::Ref<engine::Image> barFront;
    // finGemT and finButton belong to this list although they are declared further down.
    // shortMenu, targetBody and the running counters are not in it.
    FIELDS(confirmC, rejectC, shortT, shortTip, longName, longT, longMenu, longTip, upgradeGroup, upNoticeT, upButton,
           maxComment, upBtnT, barOverT, barFront, finGemT, finButton)

    glm::vec3 originScale{1.0f};
    glm::vec3 barScale{1.0f};
    int32_t finGem = 0;
    engine::Ref<engine::Text> finGemT;
    engine::Ref<engine::SceneObject> finButton;
    int32_t curNum = 0;
    int32_t sumNum = 0;
    float barTime = 0.0f;
    float timer = 0.0f;
    int32_t lapTime = 0;
    int32_t startStamp = 0;
    bool isCloseLock = false;
    bool isLap = false;
    bool isPump = false;
    bool isLoaded = false;

    void Update() override;

    void ShowSubMenu(InfoType type, engine::SceneObject* body);
    void RunShortAction();
    void RunReplacePlant();
    void HideStructInfo(bool force);
    void SelectBoard(bool isShort);
    void SetCloseLock(bool set);
    void SetUpgradeGroup(bool canUp);
    void SetUpgradeButtonMaxLevel(bool notMax);
    void SetUpgradeNotice(int32_t gold, int32_t time);
    void ReadyTip(bool isLong, bool show, int32_t structId);
    void SetCompleteButtonPump(bool pump);
    void CheckIsLookThis(int32_t sid);
    void UpgradeStruct() {}

    static int32_t GetMaxLevel(int32_t sid);
    static std::string GetTimeSting(int32_t time);
    glm::vec4 GetResourceNumColor(int32_t id, int32_t num) const;

    void InitLoad();
    void PumpingMotion();
    void CalLapFront();
    void CheckUpgradeStruct();

    // The strings are separate from the C++ names: renaming a method here leaves its published
    // name as it was until the string changes too.
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunShortAction", &SubMenuPanel::RunShortAction);
        t.Add("HideStructInfo", &SubMenuPanel::HideStructInfo);
        t.Add("SelectBoard", &SubMenuPanel::SelectBoard);
        t.Add("UpgradeStruct", &SubMenuPanel::UpgradeStruct);
    }
};
