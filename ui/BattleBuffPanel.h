#pragma once
// The battle head-up row of buff icons: each buff of the battle's leader or items gets
// the first free slot and keeps it for the battle; the last child is the button that
// opens the buff tip with every value recorded so far.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/SpriteSheet.h"
#include "ui/MiniTip.h"

class BattleBuffPanel : public engine::Behaviour {
public:
    enum class BuffType : int32_t {
        LeaderAtkPwr = 0, LeaderAtkSpd = 1, LeaderAtkRng = 2, LeaderAtkCri = 3, LeaderMaxHp = 4,
        LeaderMoveSpd = 5, LeaderCriDam = 6, ItemAtkPwr = 7, ItemAtkSpd = 8, ItemAtkRng = 9,
        ItemAtkCri = 10, ItemMaxHp = 11, ItemMoveSpd = 12, ItemCriDam = 13,
    };

    // The leader-buff icons by buff type 0 to 6.
    std::vector<engine::Sprite> allLeadSprites;
    engine::Ref<MiniTip> tipPanel;
    FIELDS(allLeadSprites, tipPanel)

    std::vector<engine::Ref<engine::SceneObject>> allBuffs;
    // The buff type each slot shows, -1 while free.
    std::vector<int32_t> links;
    MiniTip::BuffValues tipVars{};
    engine::Ref<engine::Button> tipBtn;
    bool isLoaded = false;

    void Start() override;
    void Init();
    void UpdateBuffsInfo();
    void CheckSlot(int32_t buff, float var);
    void ShowTips();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("UpdateBuffsInfo", &BattleBuffPanel::UpdateBuffsInfo);
        t.Add("ShowTips", &BattleBuffPanel::ShowTips);
    }
};

// A marker on tip objects; it carries nothing.
class IndirectTip : public engine::Behaviour {};
