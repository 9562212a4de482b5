/*
 * Gives each gimmick its behaviour through one member pointer, gRun, which LoadGimmick picks from
 * aType and a unit's hit later runs through RunGimmickAction. Until loading has happened gRun is
 * null, and both hits and taps are ignored. Actions play their effects and drops first and destroy
 * the object last, because those steps still read its position and parent. The lucky box is the
 * exception: it is hidden instead of destroyed, and a separate static call pays it out.
 * SpawnTrigger and DecoMeshReaction share the same reaction and sound helpers.
 */
#include "stage/GimmickControl.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/ItemDefine.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "skills/ExplodeShatter.h"
#include "stage/GameManager.h"
#include "stage/GimmickAction.h"
#include "stage/ItemManager.h"
#include "stage/UnitSpawnerKinds.h"
#include "ui/BonusCount.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

// Search distances for the nav mesh: the first tests whether a wanted standing point is on the
// mesh, the second looks more widely around the gimmick itself.
constexpr float kOnMesh = 1.0f;
constexpr float kFallbackReach = 5.0f;
const glm::vec3 kBurstOffset{0.0f, 0.5f, 0.0f};

void PlayShatterSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBoxShatterSound();
}

// A copy of a reaction template in `at`'s place, shown and playing.
void PlayReactionOf(const engine::SceneObject* original, const engine::SceneObject& at) {
    // A gimmick without a reaction object is allowed and just shows nothing. The copy is activated
    // before PlayAction, so an inactive template still plays.
    if (!original) return;
    engine::SceneObject* copy = engine::Instantiate(original, at.Position(), at.Rotation());
    copy->SetActive(true);
    if (ExplodeShatter* reaction = copy->GetComponent<ExplodeShatter>()) reaction->PlayAction();
}

}  // namespace

// Start's Invoke finds the method by this string, so the two spellings must stay equal.
void GimmickControl::DeclareMethods(engine::MethodTable& t) { t.Add("LoadGimmick", &GimmickControl::LoadGimmick); }

// Caches the particle systems below conEffContainer. The list is cleared first, so it holds no
// leftovers when there is no container.
void GimmickControl::Awake() {
    conEffs.clear();
    if (!conEffContainer) return;
    for (engine::ParticleSystem* ps : conEffContainer->GetComponentsInChildren<engine::ParticleSystem>()) {
        conEffs.emplace_back(ps);
    }
}

void GimmickControl::Start() {
    // Only a substring is looked for, so an object with a longer tag containing "Gimmick" keeps
    // it.
    if (Owner()->Tag().find("Gimmick") == std::string::npos) Owner()->SetTag("Gimmick");
    // upEffOffset is not among the scene fields, so it is zero until this line runs.
    upEffOffset = kBurstOffset;
    ShowMarker(false);
    const GameManager* world = GameManager::instance.Get();
    if (world && world->GetTestMode()) {
        // In test mode loading is put off, and until it runs gRun stays null and the gimmick
        // cannot be used.
        Invoke("LoadGimmick", 1.0f);
    } else {
        LoadGimmick();
    }
}

// Chooses the action for aType and does the set-up that type needs. Only Destruct and Change
// register with the world; the lucky box is recorded in a slot of its own.
void GimmickControl::LoadGimmick() {
    switch (aType) {
    case ActionType::None:
        gRun = nullptr;
        break;
    case ActionType::Destruct:
        gRun = &GimmickControl::SpawnFracturedObject;
        Register();
        break;
    case ActionType::LuckyBox:
        gRun = &GimmickControl::LuckyBoxAction;
        // The roll decides only whether the world learns of this box. It is hidden either way, so
        // a box that loses the roll stays hidden, while a winner waits for SpawnLuckBox to show
        // it.
        if (engine::Random::Range(0, 100) < ItemDefine::LUCKYBOX_SPAWN_RATE) {
            if (GameManager* world = GameManager::instance.Get()) world->luckyBox = Owner();
        }
        Owner()->SetActive(false);
        break;
    case ActionType::Change:
        gRun = &GimmickControl::SpawnChangeObject;
        Register();
        break;
    case ActionType::SpawnTrigger:
        gRun = &GimmickControl::SpawnUnitObject;
        break;
    }
}

void GimmickControl::Register() {
    GameManager* world = GameManager::instance.Get();
    if (!world) return;
    if (isJoker) {
        gStep = world->AddMonToPack(gIndex, Owner());
    } else {
        world->AddJokerGimmicks(Owner());
    }
}

// Does nothing for type None or before loading. Whether the gimmick survives the call depends on
// the chosen action.
void GimmickControl::RunGimmickAction() {
    if (gRun) (this->*gRun)();
}

void GimmickControl::ShowMarker(bool show) {
    if (marker) marker->SetActive(show);
}

// Picks a standing point actionRange away from the gimmick, on the side the unit comes from. With
// the gimmick at (10, 0, 10), the unit at (10, 0, 4) and a range of 0.6, the direction is (0, 0,
// -6) and the result (10, 0, 9.4). A placed actionPos overrides all of this.
glm::vec3 GimmickControl::GetActionPos(const engine::SceneObject* tr, bool reset) {
    if (actionPos) return actionPos->Position();
    // Forgets the fallback of an earlier approach, so that the new unit's own position sets the
    // direction again.
    if (reset) tmpCheckPos = glm::vec3(0.0f);
    const glm::vec3 self = Owner()->Position();
    const glm::vec3 toward = tmpCheckPos == glm::vec3(0.0f) ? (tr ? tr->Position() : self) : tmpCheckPos;
    const glm::vec3 dir = toward - self;
    const float length = glm::length(dir);
    // The length test avoids dividing by zero when the unit stands exactly on the gimmick or no
    // unit is given.
    const glm::vec3 candidate = length > 0.0f ? self + dir * (actionRange / length) : self;
    // Only a reset pays for the mesh query; re-steering reuses the direction already settled.
    if (!reset || engine::Navigation::SamplePosition(candidate, kOnMesh)) return candidate;
    // Off the mesh: aim at the nearest mesh point by the gimmick until the next reset.
    const std::optional<glm::vec3> fallback = engine::Navigation::SamplePosition(self, kFallbackReach);
    // With no mesh in reach either, the unchecked point is returned and tmpCheckPos stays zero, so
    // later calls keep following the unit.
    if (!fallback) return candidate;
    tmpCheckPos = *fallback;
    return tmpCheckPos;
}

int32_t GimmickControl::GetStructId() const { return GameUtil::GetGimmickId(gIndex, checkIndex); }

// Plays an enlarged, unrotated copy of upEffect at the gimmick. The copy has no tie to the
// gimmick, so SetDisappear can destroy its owner right after.
void GimmickControl::Burst() {
    if (!upEffect) return;
    engine::SceneObject* copy =
        engine::Instantiate(upEffect.Get(), Owner()->Position() + upEffOffset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetLocalScale(copy->LocalScale() * 2.0f);
    copy->SetActive(true);
    if (engine::ParticleSystem* ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Brings back the box that LoadGimmick hid.
void GimmickControl::SpawnLuckBox() {
    Burst();
    Owner()->SetActive(true);
}

void GimmickControl::SetDisappear() {
    Burst();
    engine::Destroy(Owner());
}

void GimmickControl::PlayReaction() { PlayReactionOf(actionObject.Get(), *Owner()); }

// The counter is looked for on the direct parent only, so a bonus gimmick must be placed right
// under the object holding BonusCount.
void GimmickControl::CountBonus() {
    if (!isBonus) return;
    engine::SceneObject* parent = Owner()->Parent();
    BonusCount* counter = parent ? parent->GetComponent<BonusCount>() : nullptr;
    if (counter) counter->CheckCount();
}

// The Destruct action. The drop uses the position and CountBonus the parent, so both come before
// Destroy.
void GimmickControl::SpawnFracturedObject() {
    PlayReaction();
    PlayShatterSound();
    if (ItemManager* items = ItemManager::instance.Get()) {
        // A joker's drop depends on its pack alone; the others also pass gStep.
        if (isJoker) {
            items->DropMimicItem(Owner()->Position(), gIndex);
        } else {
            items->DropItemToPosition(Owner()->Position(), gIndex, gStep);
        }
    }
    CountBonus();
    if (GameManager* world = GameManager::instance.Get()) world->RemoveGimmick(Owner());
    engine::Destroy(Owner());
}

// The Change action. There is no Destroy here and gRun stays set, so the next hit plays the
// reaction and drops again.
void GimmickControl::SpawnChangeObject() {
    PlayReaction();
    if (ItemManager* items = ItemManager::instance.Get()) items->DropItemToPosition(Owner()->Position(), gIndex, gStep);
    CountBonus();
}

// The SpawnTrigger action, which gives no items. The spawn settings sit in a SpawnTrigger
// component on the same object; without one the gimmick still shatters but releases nobody.
void GimmickControl::SpawnUnitObject() {
    PlayReaction();
    PlayShatterSound();
    if (SpawnTrigger* trigger = Owner()->GetComponent<SpawnTrigger>()) trigger->RunSpawn();
    engine::Destroy(Owner());
}

// Opens the advertising panel and marks the box as waiting. The object is only deactivated, since
// GiveLuckyBoxReward still needs its position, gIndex and gStep.
void GimmickControl::LuckyBoxAction() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::ShowAdvertising);
    isWaitingAd = true;
    Owner()->SetActive(false);
}

bool GimmickControl::GiveLuckyBoxReward() {
    GameManager* world = GameManager::instance.Get();
    engine::SceneObject* box = world ? world->luckyBox.Get() : nullptr;
    GimmickControl* gimmick = box ? box->GetComponent<GimmickControl>() : nullptr;
    // A box that was never hit has isWaitingAd false, so finishing some other ad cannot pay it
    // out.
    if (!gimmick || !gimmick->isWaitingAd) return false;
    // Both the flag and the world's reference are cleared before the drop, so a second call
    // returns false.
    gimmick->isWaitingAd = false;
    world->luckyBox = nullptr;
    if (ItemManager* items = ItemManager::instance.Get()) {
        items->DropItemToPosition(box->Position(), gimmick->gIndex, gimmick->gStep);
    }
    DebugUtil::Log("the lucky box paid out after its ad");
    return true;
}

void GimmickControl::OnMouseUpAsButton() {
    // A tap that lands on the interface, or on a gimmick with no action, must not move the avatar.
    if (GameUtil::CheckOverUiObject() || !gRun) return;
    const GameManager* world = GameManager::instance.Get();
    if (!world || world->CheckLobby()) return;
    // The own avatar on the field: the one unit that walks up to a gimmick it is sent to.
    for (UnitFSM* unit : engine::FindObjectsOfType<UnitFSM>()) {
        const CharacterParams* stats = unit->Owner()->GetComponent<CharacterParams>();
        // Type and tag must both match, and a unit without CharacterParams is passed over like a
        // dead one. The first match is sent and the search ends.
        if (unit->uType != UnitFSM::UnitType::Player || unit->Owner()->Tag() != "Player" || !stats || stats->isDead) {
            continue;
        }
        unit->MoveToGimmick(this);
        return;
    }
}

// Creates a spawner from the shared template and hands it the unit's id, number, level and rank.
// The trigger's object is destroyed afterwards even when the template is missing.
void SpawnTrigger::RunSpawn() {
    const engine::SceneObject* original = engine::Templates::Load("System/SimpleUnitSpawner");
    const GameManager* world = GameManager::instance.Get();
    if (!original) {
        DebugUtil::LogErrorFormat("no spawner for the released unit {0}", spawnId);
    } else {
        // spawnPos is optional; without it the unit appears where the trigger stands.
        const glm::vec3 at = spawnPos ? spawnPos->Position() : Owner()->Position();
        engine::SceneObject* copy = engine::Instantiate(original, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                        world ? world->GetEffContainer() : nullptr);
        const ::DataManager* data = GameInstance::DataManager();
        if (auto* spawner = copy->GetComponent<SimpleUnitSpawner>()) {
            spawner->SetSimpleInit(spawnId, spawnNum, data ? data->GetCurrentMonLevel() : 0, spawnRank);
        }
    }
    engine::Destroy(Owner());
}

// The lobby check is made once here and kept, so trigger events need no world lookup.
void DecoMeshReaction::Start() {
    const GameManager* world = GameManager::instance.Get();
    isLobby = world && world->CheckLobby();
}

void DecoMeshReaction::OnTriggerEnter(engine::Collider* other) {
    if (isLobby || !other) return;
    const engine::SceneObject* body = other->Owner();
    if (body->CompareTag("Player") || body->CompareTag("Enemy")) SpawnFracturedObject();
}

// The scenery version of the shatter: reaction and sound, but no drop, bonus or world bookkeeping.
void DecoMeshReaction::SpawnFracturedObject() {
    PlayReactionOf(actionObject.Get(), *Owner());
    PlayShatterSound();
    engine::Destroy(Owner());
}

// The strings are the names the scene registry knows the types by, so renaming a class in C++ does
// not change them.
void RegisterGimmickTypes() {
    engine::RegisterSceneType<GimmickControl>("GimmickControl");
    engine::RegisterSceneType<SpawnTrigger>("SpawnTrigger");
    engine::RegisterSceneType<DecoMeshReaction>("DecoMeshReaction");
    engine::RegisterSceneType<GimmickAction>("GimmickAction");
}
