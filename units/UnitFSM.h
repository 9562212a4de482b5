#pragma once
// The behaviour of one unit on a battle, lobby or garden map. For now the flags and
// calls that the world manager and the spatial queries use, and what a unit shows
// about itself: floating numbers, hit effects, range circles, body colours, the
// condition icon and the selection mark. The state machine itself fills in the calls
// that are virtual here.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"
#include "player/DataManager.h"
#include "skills/ActionIcon.h"
#include "skills/CircleProjection.h"

class CharacterParams;
class UnitAni;
class UnitEffector;
class UnitInfo;

class UnitFSM : public engine::Behaviour {
public:
    enum class UnitType : int32_t { Player = 0, Companion = 1, Monster = 2 };

    // Hit status codes of a heal and of the no-damage and miss range.
    static constexpr int32_t kHealStatus = 102;
    static constexpr int32_t kNoDamageLow = -19;
    static constexpr int32_t kNoDamageHigh = -10;

    // True when the type equals the set type of the unit's stats.
    bool CheckMatchType(int8_t type) const;

    virtual bool CheckStateMove() const { return false; }
    virtual bool CheckStateAttack() const { return false; }
    // Locks the unit; with `clear` a monster is killed silently.
    virtual void StopUnit(bool clear);
    // Resets the unit's parameters and puts it back into play.
    virtual void AddToWorldAgain() {}
    // An ally saw `enemy`: an idle attacker joins in.
    virtual void GetAllyAlert(engine::SceneObject* enemy) { (void)enemy; }
    // Without an enemy, walks to a reachable point between range and range + 2 of pos.
    virtual void MoveToTargetAttack(const glm::vec3& pos, float range) {
        (void)pos;
        (void)range;
    }

    // Display.
    void ShowDamage(int damage, int hitStatus);
    void ShowHitEffect(int hitStatus);
    void ReportCoreDamage(int damage);
    void SetIsCore();
    void SetBaseRangeCircle(float attackRange, float blindRange);
    void SetLateCircle(CircleProjection::DrawType type, float radius);
    void SetImpactCircle(CircleProjection::DrawType type, float radius, glm::vec3 point);
    void InitBodyMaterials();
    void SetBodyColors();
    void SetConditionColor(glm::vec4 colour, bool run);
    void SetConditionIcon(ActionIcon::ActionList kind, bool once);
    void SetReactionBuff(DataManager::BuffsTag tag);
    void SetSelection(bool show);
    void InitGUI();
    void ShowTeleportEffect();
    void ShowGetItemEffect();
    engine::SceneObject* GetBulletTransform() const;
    void SetNightLight();

    UnitType uType = UnitType::Player;
    // Offset of floating numbers above the unit.
    glm::vec3 dmgPosOffset{0.0f};
    bool isCore = false;
    bool isSpawnerCore = false;
    engine::Ref<CharacterParams> myParam;
    engine::Ref<UnitAni> myAni;
    engine::Ref<engine::Light> nightLight;
    engine::Ref<CircleProjection> rangeCircle;
    engine::Ref<CircleProjection> blindCircle;
    // The body renderers' own material state, one per skinned body renderer.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> bodyMats;
    glm::vec4 bodyColor{0.0f};
    engine::Ref<UnitEffector> uEffect;
    // Not to be targeted while set.
    bool isGhost = false;
    // A decoy unit.
    bool isDummy = false;
    bool isLock = false;
    // The wandering point a visitor walks to.
    int32_t curNpcStep = 0;
    FIELDS(uType, myAni, nightLight, uEffect)

protected:
    // The core or tower hit points of the unit's own kind take the report.
    virtual void ReportCoreHp(int damage) { (void)damage; }

private:
    void MakeOneShotCircle(CircleProjection::DrawType type, float radius, glm::vec3 at);
    UnitInfo* Info() const;
};
