/*
 * Turns a monster's table row into fighting numbers and shows its bars. LoadParams settles whether
 * the monster is named, reads the row, readies conditions and skills, and hands over to the
 * control last. InitParams keeps the loaded values as originals, from which ApplyInstanceBuffs
 * folds the element and skill layers.
 */
#include "units/MonsterParams.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/UnitDefine.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "units/ConditionHandler.h"
#include "units/MonsterControl.h"
#include "units/UnitInfo.h"

namespace {

void Widen(engine::Component* image) {
    if (!image) return;
    auto* rect = image->Owner()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A bar 100 wide and 10 high becomes 200 by 12, and the shift below is then 50, half of the
    // added width.
    rect->size = {rect->size.x * 2.0f, rect->size.y * 1.2f};
    // A quarter of the new width to the left keeps the bar over the body.
    glm::vec3 p = image->Owner()->LocalPosition();
    p.x -= rect->size.x * 0.25f;
    image->Owner()->SetLocalPosition(p);
}

}  // namespace

void MonsterParams::WidenHpBar() {
    if (!uInfo) return;
    Widen(uInfo->hpFront.Get());
    Widen(uInfo->hpBack.Get());
}

void MonsterParams::LoadParams() {
    MonsterControl* control = Owner()->GetComponent<MonsterControl>();
    const bool named = control && control->CheckIsNamed();
    if (named) {
        WidenHpBar();
        control->moveType = UnitFSM::MoveType::Chase;
    }
    const ::DataManager* data = GameInstance::DataManager();
    if (!data || !data->LoadMonsterParamsFromCSV(index, *this, named)) {
        DebugUtil::LogErrorFormat("monster {0} could not be loaded", index);
        return;
    }
    // New table numbers must become the originals; left true, InitParams would put the former
    // attack and hit points back over them.
    hasOriginals = false;
    unitId = index;
    plantId = index;
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) conditions->SetInit(named);
    isDead = false;
    CheckActionType();
    ReadyExecutor();
    AppendExtSkills(extSkills, extSkLvs);
    if (!skills.empty()) AddSkillSlots(false);
    if (!isUnitLoaded) {
        isUnitLoaded = true;
        SetHeadUp();
    }
    // Last, because the control copies the stats and reads the pType set by CheckActionType above.
    if (control) control->LoadStatus();
}

void MonsterParams::InitParams() {
    // A critical chance the control set at spawning gives way here.
    criRate = oriCriRate = UnitDefine::DefaultCriticalRate;
    criDam = oriCriDam = UnitDefine::DefaultCriticalDamage;
    // On a later entry the members may hold buffed values. Without this step a base of 100 raised
    // to 110 would be saved as the new base and raised again to 121.
    if (hasOriginals) {
        atkPower = oriAtkPower;
        maxHp = oriMaxHp;
    }
    hasOriginals = true;
    oriMaxHp = curHp = maxHp;
    oriAtkPower = atkPower;
    oriAtkSpeed = atkSpeed;
    oriAtkRange = attackRange;
    oriMoveSpeed = moveSpeed;
    ApplyInstanceBuffs();
    InitHpBarSize();
}

void MonsterParams::UpdateAfterReceiveAttack() {
    CharacterParams::UpdateAfterReceiveAttack();
    ShowHpShare(false);
}

void MonsterParams::UpdateCastBar(float rate) {
    if (!uInfo || !uInfo->castBar) return;
    engine::SceneObject* bar = uInfo->castBar->Owner();
    glm::vec3 s = bar->LocalScale();
    // The rate is the bar's share of its full width, 0.5 for half; it is not clamped here.
    s.x = rate;
    bar->SetLocalScale(s);
}

void MonsterParams::ShowCastBar(bool show) {
    if (uInfo && uInfo->castBar) uInfo->castBar->Owner()->SetActive(show);
}

void MonsterParams::ApplyInstanceBuffs() {
    FoldBuffs(SumLayers({&eBuffs, &skillBuffs}),
              BaseStats{oriAtkPower, oriAtkSpeed, oriAtkRange, oriCriRate, oriCriDam, oriMoveSpeed, oriMaxHp}, false);
}
