// The dressed effects and the one-shot effects of a unit.
#include <array>

#include "core/GameInstance.h"
#include "engine/object/Rotation.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "skills/AutoBillboardReposition.h"
#include "skills/ParticleColorHelper.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "units/UnitEffector.h"

namespace {

// Bit positions in loggedKinds. Each kind needs its own number, or one refusal would silence
// another.
enum LogKind { kShield = 0, kAround = 1, kElement = 2, kMelee = 3, kShieldLook = 4, kAroundLook = 5 };

// The material is an index into shieldMtls. The colour is a member pointer, so each unit's own
// wired colour is read when its shield is dressed.
struct ShieldLook {
    size_t material;
    glm::vec4 UnitEffector::*colour;
};

// Row type - 1 dresses a shield type: type 3 takes material 1 in blue, type 5 material 2 in
// purple. GetShieldEffect checks its range against this array's size, so a new row also admits a
// new type.
constexpr std::array<ShieldLook, 5> kShieldLooks = {{
    {0, &UnitEffector::buffBlueC},
    {0, &UnitEffector::buffYellowC},
    {1, &UnitEffector::buffBlueC},
    {0, &UnitEffector::buffGreenC},
    {2, &UnitEffector::buffPurpleC},
}};

engine::SceneObject* EffectContainer() {
    GameManager* world = GameManager::instance.Get();
    return world ? world->GetEffContainer() : nullptr;
}

}  // namespace

// Accepts a null original and returns null, so callers can pass an unwired template unchecked. A
// copy of an inactive template starts inactive too, hence the activation.
engine::SceneObject* UnitEffector::SpawnCopy(engine::SceneObject* original, glm::vec3 position, glm::quat rotation,
                                             engine::SceneObject* parent) {
    if (!original) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(original, position, rotation, parent);
    if (copy && !copy->ActiveSelf()) copy->SetActive(true);
    return copy;
}

void UnitEffector::SetHuddleEffect(bool isLobby) {
    if (!isLoaded) InitLoad();
    ZoneManager* zones = GameInstance::ZoneManager();
    if (!zones) return;
    engine::SceneObject* original = engine::Templates::Load("Effect/floor/" + zones->GetCurrentZoneHuddleType(isLobby));
    if (!original) return;
    // Parented to the holder, so the effect follows the unit, half a unit above the holder's
    // origin.
    engine::SceneObject* copy = engine::Instantiate(original, Owner());
    copy->SetLocalPosition({0.0f, 0.5f, 0.0f});
    huddleEffect = copy->GetComponentInChildren<engine::ParticleSystem>(true);
}

// All types share one particle system: dressing it for a new type replaces the previous look, and
// the caller has to play it. An unwired shield gives null without a log.
engine::ParticleSystem* UnitEffector::GetShieldEffect(int type) {
    if (type < 1 || type > static_cast<int>(kShieldLooks.size())) {
        LogOnce(kShield, "shield type", type);
        return nullptr;
    }
    if (!shield) return nullptr;
    const ShieldLook& look = kShieldLooks[static_cast<size_t>(type - 1)];
    // A material list that is too short leaves the current material in place; the colour is still
    // applied.
    if (look.material < shieldMtls.size()) {
        shield->material = shieldMtls[look.material];
    } else {
        LogOnce(kShieldLook, "shield material", static_cast<int>(look.material));
    }
    // The alpha is changed on a local copy, so the unit's colour field keeps its own value for
    // other uses.
    glm::vec4 colour = this->*look.colour;
    colour.a = 0.5f;
    shield->startColor = colour;
    return shield.Get();
}

engine::ParticleSystem* UnitEffector::GetRingBuffEffect(bool buff) { return buff ? ringBuff.Get() : ringCurse.Get(); }

// Odd types raise a blessing (green), even ones lower it (purple).
engine::ParticleSystem* UnitEffector::GetAroundEffect(int type) {
    if (type < 1 || type > 6) {
        LogOnce(kAround, "aura type", type);
        return nullptr;
    }
    if (!aroundEff) return nullptr;
    // Types 1 to 6 map to aroundMtls 0 to 5: type 4 takes index 3 and, being even, purple.
    const auto material = static_cast<size_t>(type - 1);
    if (material < aroundMtls.size()) {
        aroundEff->material = aroundMtls[material];
    } else {
        LogOnce(kAroundLook, "aura material", type - 1);
    }
    glm::vec4 colour = type % 2 == 1 ? buffGreenC : buffPurpleC;
    colour.a = 1.0f;
    aroundEff->startColor = colour;
    return aroundEff.Get();
}

void UnitEffector::ShowRemainTeleportEffect() {
    engine::SceneObject* original = engine::Templates::Load("Effect/action/teleportRemain");
    // Parented to the shared container and not to the holder, so the effect stays behind when the
    // unit moves away.
    SpawnCopy(original, Owner()->Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectContainer());
}

void UnitEffector::ShowExplosionEffect(int element) {
    // The order is the element numbering: element 4 reads index 3, holyBomb.
    const std::array<const Template*, 5> bombs = {&fireBomb, &waterBomb, &earthBomb, &holyBomb, &darkBomb};
    if (element < 1 || element > static_cast<int>(bombs.size())) {
        if (element != 0) LogOnce(kElement, "element", element);  // 0 is neutral: no explosion
        return;
    }
    SpawnCopy(bombs[static_cast<size_t>(element - 1)]->Get(), GetBodyPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
              nullptr);
}

void UnitEffector::ShowDespellEffect(int n) {
    if (!despell) return;
    // The helper on the effect's object does the showing; without one the call does nothing.
    if (auto* helper = despell->Owner()->GetComponent<ParticleColorHelper>()) helper->RunEffect(n);
}

void UnitEffector::ShowBuffTargetEffect(int n) {
    if (!buffTarget) return;
    if (auto* helper = buffTarget->Owner()->GetComponent<ParticleColorHelper>()) helper->RunEffect(n);
}

void UnitEffector::ShowSlamEffect() {
    // Placed at the foot point and turned -90 degrees about the x axis.
    engine::SceneObject* copy =
        SpawnCopy(bodySlam.Get(), GetKneePosition(), engine::EulerToQuat({-90.0f, 0.0f, 0.0f}), nullptr);
    if (copy) copy->SetLocalScale(effScale);
}

void UnitEffector::ShowClawEffect(glm::vec3 position) {
    engine::SceneObject* copy = SpawnCopy(clawSmash.Get(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    if (!copy) return;
    copy->SetLocalScale(effScale);
    // The billboard takes the plain factor, which is 0 for a unit without a capsule, while
    // effScale is then 1.
    if (auto* billboard = copy->GetComponent<AutoBillboardReposition>()) billboard->SetReposition(scaleFactor);
}

void UnitEffector::ShowMeeleEffect(int type) {
    // The swings get their place and size from InitLoad; without this call, a swing before loading
    // would play unfitted.
    if (!isLoaded) InitLoad();
    const std::array<const Effect*, 4> swings = {&straitEff, &pointEff, &smashEff, &spinEff};
    if (type < 1 || type > static_cast<int>(swings.size())) {
        if (type != 0) LogOnce(kMelee, "melee kind", type);  // 0: the unit has no swing
        return;
    }
    // Swings are the unit's own effects, replayed in place and not copied, so type 2 plays
    // pointEff itself.
    if (engine::ParticleSystem* swing = swings[static_cast<size_t>(type - 1)]->Get()) swing->Play();
}
