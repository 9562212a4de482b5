#pragma once
// The unit information panel of the lobby: one owned plant or avatar with its face,
// level, exp bar, stars, stat block, skills, equipment and the plant's hold lock. The
// unit's numbers come from the play-state filler; the panel lays them out, runs the
// lock with the server and closes after a seed sale.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "screens/EquipButton.h"
#include "screens/TestEquipData.h"
#include "ui/SkillTip.h"

class SeedSelectButton;

class InformationPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::Text> nameLv;
    engine::Ref<engine::Text> subjectionT;
    engine::Ref<engine::Image> barUnit;
    engine::Ref<engine::SceneObject> defaultSpecObj;
    engine::Ref<engine::SceneObject> sourceObj;
    std::vector<engine::Ref<EquipButton>> equipBtns;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::SceneObject> lockTag;
    engine::Ref<engine::Image> lockImg;
    engine::Sprite unLockSpr;
    engine::Ref<engine::Text> ability;
    engine::Ref<engine::Text> atkSpeedT;
    engine::Ref<engine::Text> resistance;
    engine::Ref<engine::Text> range;
    engine::Ref<engine::Text> movement;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Text> goldT;
    engine::Ref<engine::Text> elementT;
    std::vector<engine::Ref<engine::Image>> ratings;
    engine::Ref<engine::Text> skills;
    std::vector<engine::Ref<SkillTip>> tips;
    FIELDS(face, element, nameLv, subjectionT, barUnit, defaultSpecObj, sourceObj, equipBtns, rank, lockTag, lockImg,
           unLockSpr, ability, atkSpeedT, resistance, range, movement, count, goldT, elementT, ratings, skills, tips)

    // Written by the filler.
    int64_t curId = 0;
    int32_t unitId = 0;
    int8_t curRankUp = 0;
    int8_t curRankCap = 0;
    int32_t curElement = 0;
    int32_t atkPower = 0;
    // Tenths, as the table keeps them.
    int32_t atkSpeed = 0;
    int32_t maxHp = 0;
    int32_t atkRange = 0;
    int32_t moveSpeed = 0;
    int32_t battleCount = 0;
    std::vector<SkillTipInfo> skillDatas;

    engine::Ref<engine::Text> barUnitT;
    glm::vec4 darkStar{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::SceneObject> equipGroup;
    glm::vec3 equipOriPos{0.0f};
    float equipedDist = 0.0f;
    EquipArrayRef curEquipDatas;
    // Seed-house context: set only when the seed house opened the panel.
    int32_t curSeedStep = -1;
    engine::Ref<SeedSelectButton> curSeedBtn;
    bool isHold = false;
    engine::Sprite lockSpr;
    bool closeLock = false;
    float waitTimer = 0.0f;
    bool isWait = false;
    bool isAvatar = false;
    bool isLoaded = false;

    void Update() override;

    void ShowInfoPanel(int64_t plantId, bool avatar);
    void ApplyBar(int32_t xp, bool isMax);
    void SetHold(bool hold);
    // Null lays out the unit's own entries.
    void SetEquipedItems(const EquipArrayRef& dds);
    void EndSeedSell(int32_t sellGold);

    void HoldUnit();
    void HideInfoPanel();
    void ShowEquipPanel();
    void UIResetPanel() { HideInfoPanel(); }
    void SetCloseLock(bool set) { closeLock = set; }
    void Server_OnUnitHold(const std::string& text);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("HoldUnit", &InformationPanel::HoldUnit);
        t.Add("HideInfoPanel", &InformationPanel::HideInfoPanel);
        t.Add("ShowEquipPanel", &InformationPanel::ShowEquipPanel);
        t.Add("UIResetPanel", &InformationPanel::UIResetPanel);
        t.Add("SetCloseLock", &InformationPanel::SetCloseLock);
    }

private:
    void InitLoad();
    void ResetPanel();
    void SetSpecInfo();
    void SetSkillInfo();
    void SetStarRank();
    void SetHoldText();
    void SetHarvestInfo();
    void FlipHold();
    EquipArrayRef GetTestEquipedDatas() const;
    void SetLockInteractable(bool on);
};
