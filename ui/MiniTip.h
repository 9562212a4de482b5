#pragma once
// The tooltip panel: one text placed beside the anchor that opened it, towards the
// middle of the screen. One component serves the hub's general and guide tips, the
// battle's buff tip and its star report; `tipType` decides how each hides.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "player/StructDataManager.h"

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
        HarvestBuff = 11,
        BattlePoint = 12,
        FarmSkill = 13,
        Stamina = 14,
        StaminaUp = 15,
        GardenUp = 16,
        WeekMStone = 17,
        WeekMStonePiece = 18,
        EcoFuel = 19,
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
        PlantPower = 35,
        FirstReward = 36,
        ClearReward = 37,
        OrganicMatter = 38,
        Vegetable = 39,
        WaterProp = 40,
        NewVehicle = 41,
        MatchElement = 42,
        RainbowSeed = 43,
        RandomBomb = 44,
        BlindBomb = 45,
        StickyBomb = 46,
        SpellHeal = 47,
        RandomElement = 48,
        ExpandSeedBag = 49,
        BattleHeal = 50,
        BuffAttackPower = 51,
        BuffAttackSpeed = 52,
        BuffAttackRange = 53,
        BuffAttackCri = 54,
        BuffMaxHp = 55,
        BuffMoveSpeed = 56,
        BuffCriDamage = 57,
        SpellFast = 58,
        RelicType = 59,
        TimeStone = 60,
        StaminaFull = 61,
        UnitType = 62,
        SpecAttack = 101,
        SpecAtkSpeed = 102,
        SpecAtkRange = 103,
        SpecMaxHp = 104,
        SpecMoveSpeed = 105,
        SpecSpawnCount = 111,
        SpecGrowTime = 112,
        SpecGrowGold = 113,
        SpecGrowthSkill = 121,
        SpecRestore = 122,
        SpecEnergy = 123,
        PassGarden = 201,
        PassMagic = 202,
    };

    // One value per battle buff type, leader buffs 0 to 6, item buffs 7 to 13.
    static constexpr int kBuffTypes = 14;
    using BuffValues = std::array<int32_t, kBuffTypes>;

    TipType tipType = TipType::None;
    engine::Ref<engine::Text> comment;
    // The star report's lines.
    std::vector<engine::Ref<engine::Text>> commentGroup;
    engine::Ref<engine::SceneObject> tipScreen;
    FIELDS(tipType, comment, commentGroup, tipScreen)

    float scaleFactor = 1.0f;
    glm::vec3 ogPos{0.0f};
    // The tip's width in screen units.
    float frameWidth = 0.0f;
    // The star report's images, with the filled sprite each was laid out with.
    std::vector<engine::Ref<engine::Image>> stars;
    std::vector<engine::Sprite> onStars;
    engine::Sprite offStar;
    // A show is running: anchors start no tip meanwhile, and hiding waits.
    bool isShow = false;
    bool isLoaded = false;

    // True when a point lies in the right half of the screen (whole-number half width),
    // so that its tip opens to its left.
    static bool IsRightHalf(const glm::vec3& position);

    void InitMiniTips();
    void InitGuideTip() { InitMiniTips(); }
    void InitBuffTips();
    void InitStarReport();

    void ShowBuffTips(const BuffValues& vars);
    void ShowStarReport();
    void ShowResourceTips(ResouceType rType, const glm::vec3& pos, bool right);
    void ShowRelicTips(int32_t idx, const glm::vec3& pos, bool right);
    void RunGuideTips(int32_t type, const glm::vec3& pos, bool right);
    void RunStructTips(StructType type, const glm::vec3& pos, bool right);
    // The anchor's description beside the anchor.
    void ShowSkillTips(const SkillTip& tip);
    void ShowEquipTips(const EquipButton& tip);
    // Appends the home buffs of the play context, one line each.
    void UpdateRestoreBuff();
    // The layout height follows the text.
    void SetTipHeight();
    void HidePanel();
    bool CheckIsRun() const { return isShow; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("HidePanel", &MiniTip::HidePanel);
        t.Add("ShowStarReport", &MiniTip::ShowStarReport);
    }

private:
    void PlaceBeside(const glm::vec3& anchor, bool right);
    // The common frame of a text tip: the text, its place beside the anchor, its height.
    void ShowText(const std::string& text, const glm::vec3& anchor, bool right);
    void SetText(const std::string& text);
    static std::string HomeBuffLines();
};
