#pragma once
// The tooltip panel: one text placed beside the anchor that opened it, towards the
// middle of the screen. So far the skill tips of the information panels; resource
// subjects are listed with the numbers the item catalogue gives them.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class EquipButton;
class SkillTip;

class MiniTip : public engine::Behaviour {
public:
    enum class TipType : int32_t { None = 0, BuffTip = 1, Resource = 2, GuideTip = 3, StarReport = 4 };

    enum class ResouceType : int32_t {
        Gold = 0,
        Gem = 1,
        GrowPortion = 2,
        Fertilizer = 3,
        MagicStone = 4,
        MagicChip = 5,
        FireElement = 6,
        WaterElement = 7,
        LifeElement = 8,
        LightElement = 9,
        DarkElement = 10,
        BattlePoint = 12,
        Stamina = 14,
        BattlePass = 20,
        SummonNormal = 21,
        SummonAdvanced = 22,
        CraftMagicStone = 23,
        UnitGold = 24,
        NPCCard = 25,
        NewPot = 26,
        NewSeed = 27,
        EXPElement = 28,
        FireSeed = 29,
        WaterSeed = 30,
        WildPlant = 31,
        LightSeed = 32,
        DarkSeed = 33,
        Unknown = 34,
        OrganicMatter = 38,
        NewVehicle = 41,
        RainbowSeed = 43,
        RandomBomb = 44,
        BlindBomb = 45,
        StickyBomb = 46,
        SpellHeal = 47,
        RandomElement = 48,
        ExpandSeedBag = 49,
        BuffAttackPower = 51,
        BuffAttackSpeed = 52,
        BuffAttackRange = 53,
        BuffAttackCri = 54,
        BuffMaxHp = 55,
        BuffMoveSpeed = 56,
        BuffCriDamage = 57,
        SpellFast = 58,
        TimeStone = 60,
        PassGarden = 201,
        PassMagic = 202,
    };

    TipType tipType = TipType::None;
    engine::Ref<engine::Text> comment;
    engine::Ref<engine::SceneObject> tipScreen;
    FIELDS(tipType, comment, tipScreen)

    float scaleFactor = 1.0f;
    glm::vec3 ogPos{0.0f};
    // The tip's width in screen units.
    float frameWidth = 0.0f;
    // A show is running: anchors start no tip meanwhile, and hiding waits.
    bool isShow = false;
    bool isLoaded = false;

    void InitMiniTips();
    // The anchor's description beside the anchor.
    void ShowSkillTips(const SkillTip& tip);
    void ShowEquipTips(const EquipButton& tip);
    // The layout height follows the text.
    void SetTipHeight();
    void HidePanel();
    bool CheckIsRun() const { return isShow; }

    static void DeclareMethods(engine::MethodTable& t) { t.Add("HidePanel", &MiniTip::HidePanel); }

private:
    void ShowDescription(const std::string& desc, const glm::vec3& at, bool isRight);
    void PlaceBeside(const glm::vec3& anchor, bool right);
};
