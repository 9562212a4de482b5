#pragma once
// The lobby panel about the player, two pages in one object: the farm page (level,
// name, tag, the representative, capacity, restore points and buffs, the user bar,
// the nickname change) and the avatar page (one owned avatar with its stat block,
// skills, stars, equipment, bar and the control that makes it the representative).
// The play-state filler writes the numbers; the panel lays them out.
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
#include "screens/ChangeRepresentPanel.h"
#include "screens/EquipButton.h"
#include "screens/TestEquipData.h"
#include "ui/ButtonRepresent.h"
#include "ui/SkillTip.h"

class PlayerInfoPanel : public engine::Behaviour {
public:
    enum class PlayerInfoType : int32_t { Farm = 0, Avatar = 1 };

    PlayerInfoType curInfoType = PlayerInfoType::Farm;
    engine::Ref<engine::SceneObject> userAdd;
    engine::Ref<engine::Text> restoreBuffA;
    engine::Ref<engine::Text> restoreBuffB;
    engine::Ref<ButtonRepresent> rAvata;
    engine::Ref<ButtonRepresent> rPlant;
    engine::Ref<ButtonRepresent> rVehicle;
    engine::Ref<engine::Text> farmLvT;
    engine::Ref<engine::Text> farmNameT;
    engine::Ref<engine::Text> privateTagT;
    engine::Ref<engine::Text> levelT;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Image> barUser;
    engine::Ref<engine::Text> farmSkill;
    engine::Ref<engine::Text> farmRestore;
    engine::Ref<engine::Text> portalT;
    engine::Ref<engine::Text> accountCode;
    engine::Ref<ChangeRepresentPanel> changeRepreset;
    engine::Ref<engine::SceneObject> avataAdd;
    engine::Ref<engine::Image> character;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::Image> representTag;
    engine::Ref<engine::Image> barAvata;
    engine::Ref<engine::SceneObject> representBtn;
    std::vector<engine::Ref<engine::Image>> stars;
    std::vector<engine::Ref<EquipButton>> equipBtns;
    engine::Ref<engine::Text> avataComment;
    engine::Ref<engine::Text> ability;
    engine::Ref<engine::Text> resistance;
    engine::Ref<engine::Text> movement;
    engine::Ref<engine::Text> range;
    engine::Ref<engine::Text> atkSpeedT;
    engine::Ref<engine::Text> skills;
    std::vector<engine::Ref<SkillTip>> tips;
    engine::Ref<engine::SceneObject> btnGrowCap;
    engine::Ref<engine::SceneObject> btnRankUp;
    FIELDS(curInfoType, userAdd, restoreBuffA, restoreBuffB, rAvata, rPlant, rVehicle, farmLvT, farmNameT, privateTagT,
           levelT, nameT, barUser, farmSkill, farmRestore, portalT, accountCode, changeRepreset, avataAdd, character,
           element, representTag, barAvata, representBtn, stars, equipBtns, avataComment, ability, resistance,
           movement, range, atkSpeedT, skills, tips, btnGrowCap, btnRankUp)

    // Written by the filler: the avatar shown, or on the farm page the representative.
    int32_t curId = 0;
    int32_t curElement = 0;
    int8_t curRank = 0;
    int8_t curRankCap = 0;
    int32_t atkPower = 0;
    // Tenths, as the table keeps them.
    int32_t atkSpeed = 0;
    int32_t atkRange = 0;
    int32_t moveSpeed = 0;
    int32_t maxHp = 0;
    std::vector<SkillTipInfo> skillDatas;

    engine::Ref<engine::Text> barUserT;
    engine::Ref<engine::Text> barAvataT;
    engine::Ref<engine::SceneObject> equipGroup;
    glm::vec3 equipOriPos{0.0f};
    float equipedDist = 0.0f;
    EquipArrayRef curEquipDatas;
    glm::vec4 darkStar{0.3f, 0.3f, 0.3f, 1.0f};
    bool isLoaded = false;

    void ShowPlayerInfoPanel();
    void ShowNpcInfoPanel(int32_t nid);
    void ShowLeaderPanel() { ShowNpcInfoPanel(curId); }
    void ShowSupportPanel() { HideInfoPanel(); }
    void HideInfoPanel() { Owner()->SetActive(false); }
    void ShowChangeNickPanel();
    void ShowEquipPanel();

    void ApplyBar(int32_t exp, bool isMax);
    void ApplyUserBar(int32_t lv, int32_t xp);
    void SetUpgradeButton(int32_t upType);

    void SetRepresetnButtonLock();
    void SetMainPlayerChanged();
    void ResetRepresentButtons();
    // The avatar page's representative button: the shown avatar becomes the farm's face,
    // through "avatar-change" online.
    void ChangeMainAvatar();
    void Server_OnAvatarChange(const std::string& text);
    bool CheckIsFarmInfo() const { return curInfoType == PlayerInfoType::Farm; }
    // Null lays out the avatar's own entries.
    void SetEquipedItems(const EquipArrayRef& dds);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowPlayerInfoPanel", &PlayerInfoPanel::ShowPlayerInfoPanel);
        t.Add("ShowNpcInfoPanel", &PlayerInfoPanel::ShowNpcInfoPanel);
        t.Add("ShowLeaderPanel", &PlayerInfoPanel::ShowLeaderPanel);
        t.Add("ShowSupportPanel", &PlayerInfoPanel::ShowSupportPanel);
        t.Add("HideInfoPanel", &PlayerInfoPanel::HideInfoPanel);
        t.Add("ShowChangeNickPanel", &PlayerInfoPanel::ShowChangeNickPanel);
        t.Add("ShowEquipPanel", &PlayerInfoPanel::ShowEquipPanel);
        t.Add("SetRepresetnButtonLock", &PlayerInfoPanel::SetRepresetnButtonLock);
        t.Add("SetMainPlayerChanged", &PlayerInfoPanel::SetMainPlayerChanged);
        t.Add("ResetRepresentButtons", &PlayerInfoPanel::ResetRepresentButtons);
        t.Add("ChangeMainAvatar", &PlayerInfoPanel::ChangeMainAvatar);
    }

private:
    void InitLoad();
    void LoadOrReset();
    void ShowPage(PlayerInfoType type);
    void SetSpecInfo();
    void SetSkillInfo();
    void SetRankStar();
    void SetRepresentButton(bool interactable);
    void ApplyMainAvatar(int32_t avatarId);
    static bool OwnsAvatar(int32_t avatarId);
};
