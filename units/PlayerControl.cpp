/*
 * Runs a player-side unit, or a rival's unit turned enemy, through set-up, strikes, drops and
 * removal. SetRespawnObj records the spawner and the spawn kind, and LoadStatus copies the loaded
 * stats and settles the side. A hit frame is offered to a gimmick or visitor first and then to the
 * target: LiveTarget checks it, the blow goes into dd, and Strike starts the routine that deals
 * it. The spawn kind later decides in RemoveMe who takes the unit away.
 */
#include "units/PlayerControl.h"

#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "skills/SkillRepeat.h"
#include "skills/SkillType.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "stage/ItemManager.h"
#include "stage/UnitSpawnerKinds.h"
#include "ui/PotSeedItem.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"

void PlayerControl::DeclareMethods(engine::MethodTable& t) {
    UnitFSM::DeclareMethods(t);
    // SetUnspawnCompanion invokes this one by name, so the text here and there must stay the same.
    t.Add("UnspawnCompanion", &PlayerControl::UnspawnCompanion);
    t.Add("SetUserSlot", &PlayerControl::SetUserSlot);
    t.Add("SetDirectSkillSlot", &PlayerControl::SetDirectSkillSlot);
}

// True also proves that myParams is set, which DropItem relies on when it reads the unit id.
bool PlayerControl::IsEnemyPlayer() const { return myParams && myParams->isEnemyPlayer; }

// The last value is 1 for the player's own units and 0 for a rival's, as it is for monsters.
strike::Striker PlayerControl::Self() {
    return strike::Striker{this, myParams.Get(), &dd, atkCount, IsEnemyPlayer() ? 0 : 1};
}

void PlayerControl::LoadStatus() {
    PlayerParams* stats = Owner()->GetComponent<PlayerParams>();
    myParams = stats;
    if (!stats) {
        UnitFSM::LoadStatus();
        return;
    }
    strike::CopyStats(*this, *stats);
    ListenToHits(*stats);
    atkCount = stats->atkCount;
    atkFrequency = strike::kBlowInterval;
    // The side is switched before the executor and the base set-up run, so both already meet the
    // unit as an enemy.
    if (stats->isEnemyPlayer) {
        uType = UnitType::Monster;
        Owner()->SetTag("Enemy");
        Owner()->SetLayer(engine::kEnemyPlayerLayer);
        keepPos = Owner()->Position();
    }
    strike::InitExecutor(*this, *stats);
    SetActionType();
    UnitFSM::LoadStatus();
    BindDeadEvent();
}

void PlayerControl::SetDirectSlot(SkillRepeat* slot) {
    skillSlot = slot;
    // Other kinds just keep the slot in skillSlot, from where SetDirectSkillSlot can hand it on.
    if (spawnType != UnitSpawner::SpawnType::Companion || !myRespawnObj) return;
    if (auto* card = myRespawnObj->GetComponent<CompanionSpawner>()) card->SetDirectSkill(slot);
}

void PlayerControl::LeaveRegistries() {
    UnitFSM::LeaveRegistries();
    UnitSpawner* spawner = myRespawnObj ? myRespawnObj->GetComponent<UnitSpawner>() : nullptr;
    if (spawner) spawner->ForgetCompanion(Owner());
}

void PlayerControl::SetDirectSkillSlot() {
    auto* spawner = mySlot ? mySlot->Owner()->GetComponent<PlayerSpawner>() : nullptr;
    if (spawner) spawner->SetDirectSkill(skillSlot.Get());
}

void PlayerControl::SetActionType() {
    const GameManager* world = GameManager::instance.Get();
    // The lobby overrides the play type, so even a unit with an attack gets no action there.
    if (world && world->CheckLobby()) {
        aType = ActionType::None;
        isInLobby = true;
        return;
    }
    switch (myParams ? myParams->pType : PlayerParams::PlayType::None) {
    case PlayerParams::PlayType::Dummy:
        aType = ActionType::Dummy;
        toughRate = 0;
        break;
    case PlayerParams::PlayType::Struct:
        // A structure without reach only shields: AttackCalculate lets attackers strike and, apart
        // from them, the avatar's dash.
        aType = myParams->attackRange > 0.0f ? ActionType::Attacker : ActionType::Shielder;
        break;
    case PlayerParams::PlayType::Attack:
        aType = ActionType::Attacker;
        break;
    case PlayerParams::PlayType::None:
        aType = ActionType::None;
        break;
    }
}

void PlayerControl::SetRespawnObj(engine::SceneObject* spawner, UnitSpawner::SpawnType type) {
    myRespawnObj = spawner;
    mySlot = spawner ? spawner->GetComponent<Slot>() : nullptr;
    spawnType = type;
    if (type == UnitSpawner::SpawnType::Dummy) {
        isDummy = true;
    } else {
        spawnID = type == UnitSpawner::SpawnType::Tower ? -1 : 0;
    }
    GameManager* world = GameManager::instance.Get();
    // A unit that arrives while isCheckEndCount is set is reported to the count at once.
    if (world && world->isCheckEndCount) {
        if (myParams) myParams->isBattleStopStep = 1;
        world->SetBattleStopNum(true);
    }
}

void PlayerControl::SetUserSlot(Slot* slot) { mySlot = slot; }

void PlayerControl::AddToWorldAgain() {
    // The stats make the slots again, each pointing at a newly appended record.
    ResetAllRepeatSkill();
    // Makes anew what the reset cleared, so the two calls cannot change places.
    if (myParams) myParams->EnterWorld();
    UnitFSM::AddToWorldAgain();
}

bool PlayerControl::ReactGimmick() {
    if (uType != UnitType::Player || !curGmic) return false;
    engine::SceneObject* busy = curGmic.Get();
    GimmickControl* gimmick = busy->GetComponent<GimmickControl>();
    // Something without a GimmickControl is taken for a visitor, whose own control answers the
    // avatar. The frame counts as used even if it has no such control either.
    if (!gimmick) {
        if (UnitFSM* visitor = busy->GetComponent<UnitFSM>()) visitor->RunNpcAction(Owner());
        return true;
    }
    const GameManager* world = GameManager::instance.Get();
    // In the lobby the gimmick's action is held back, but the gimmick still counts as reacted to.
    if (!(world && world->CheckLobby())) gimmick->RunGimmickAction();
    CurrentGimmickReacted();
    return true;
}

void PlayerControl::AttackCalculate() {
    // The avatar is no attacker, but the hit frame that ends its dash lands the dash's blow
    // (the base part below ends the dash).
    const bool dashBlow = uType == UnitType::Player && isDash && curUnconType == UnControlType::ForceDash;
    const bool skillDash = strike::EndsSkillDash(*this);
    UnitFSM::AttackCalculate();
    if (ReactGimmick()) return;
    // Structures without reach, dummies and lobby units stop here; dashBlow was read before the
    // base call so that the avatar's dash can still pass.
    if ((aType != ActionType::Attacker && !dashBlow) || !curEnemy || !myParams || !strike::InReach(*this)) return;
    CharacterParams* enemy = LiveTarget();
    if (!enemy) return;
    dd = strike::Roll(*myParams, *enemy);
    if (skillDash) dd.skillType = static_cast<int32_t>(SkillType::Dash);
    // HandBasicAttack returns true when it has taken the blow over. Otherwise an atkImpact of 0
    // leads to AttackPlay and one of 1.5 to AttackGroupPlay.
    if (!strike::HandBasicAttack(Self(), curEnemy.Get())) Strike(myParams->atkImpact);
}

// Asks for the common stats base, since the target is a monster for the player's units but a
// player unit for a rival's. As in the monster's version, curEnemy must be set.
CharacterParams* PlayerControl::LiveTarget() {
    CharacterParams* enemy = curEnemy->GetComponent<CharacterParams>();
    curEnemyParams = enemy;
    if (enemy && enemy->isDead) {
        CurrentEnemyDisappear();
        return nullptr;
    }
    return enemy;
}

void PlayerControl::SkillCalculate(int id) {
    const RepeatSkillData* r = RepeatRecord(id);
    if (!r || !myParams) return;
    // A buff goes on with a null enemy, so a dead target does not stop it or get dropped by it.
    CharacterParams* enemy = r->isBuff || !curEnemy ? nullptr : LiveTarget();
    if (strike::SkillBlow(Self(), *r, curEnemy.Get(), enemy, false)) Strike(dd.impRange);
}

void PlayerControl::Strike(float impactRange) {
    StartRoutine(impactRange > 0.0f ? AttackGroupPlay(dd.atkPower, impactRange) : AttackPlay(dd.atkPower));
}

engine::Routine PlayerControl::AttackPlay(int power) { return strike::Blows(Self(), power); }

engine::Routine PlayerControl::AttackGroupPlay(int power, float impactRange) {
    // The area lies half a unit in front of the attacker, whereas a monster's lies on its target.
    // Turning the unit therefore moves the blow.
    const glm::vec3 ahead = Owner()->Position() + 0.5f * Owner()->Forward();
    // The tag picks the side that is hit, and has to agree with the "Enemy" tag LoadStatus gives a
    // rival's unit.
    return strike::Volleys(Self(), power, impactRange, ahead, IsEnemyPlayer() ? "Player" : "Enemy");
}

void PlayerControl::AttackEnemy(engine::SceneObject* enemy, bool help) {
    // With a gimmick or visitor in hand the avatar takes no enemy, as ReactGimmick would use up
    // its hit frames anyway.
    if (!enemy || (uType == UnitType::Player && curGmic) || enemy == curEnemy.Get() || isUnControl) return;
    if (!myParams || myParams->isDead) return;
    CharacterParams* params = enemy->GetComponent<CharacterParams>();
    if (!params || params->isDead) {
        curEnemyParams = nullptr;
        return;
    }
    curEnemyParams = params;
    strike::Engage(*this, enemy, help);
}

void PlayerControl::DropItem() {
    // Only a rival's unit leaves a drop, and those it summoned neither drop nor count as removed
    // enemies.
    if (!IsEnemyPlayer() || CheckIsServantUnit()) return;
    if (ItemManager* items = ItemManager::instance.Get()) items->DropRushItem(Owner()->Position(), myParams->unitId);
    if (GameManager* world = GameManager::instance.Get()) world->SetRemoveEnemyNum();
}

void PlayerControl::CheckCore() {
    if (spawnID == -1 && targetEffect) targetEffect->Stop();
}

void PlayerControl::CheckTowerHp(int dmg) {
    if (spawnID != -1) return;
    // Damage is passed as a negative change, so a hit of 30 lowers the bar by 30.
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateCoreHp(-dmg);
}

void PlayerControl::RemoveMe() {
    switch (spawnType) {
    case UnitSpawner::SpawnType::Player:
    case UnitSpawner::SpawnType::Companion:
    case UnitSpawner::SpawnType::Simple:
    case UnitSpawner::SpawnType::Servant: {
        UnitSpawner* spawner = myRespawnObj ? myRespawnObj->GetComponent<UnitSpawner>() : nullptr;
        if (spawner) {
            spawner->RemoveCompanion(Owner());
        } else {
            engine::Destroy(Owner());
        }
        break;
    }
    case UnitSpawner::SpawnType::Dummy:
        engine::Destroy(Owner());
        break;
    case UnitSpawner::SpawnType::Tower:
        if (GameManager* world = GameManager::instance.Get()) world->RemoveDeadTower(Owner());
        break;
    case UnitSpawner::SpawnType::NPC:
        break;
    }
}

// Each call draws its own delay, so companions dismissed together leave at different moments
// between 0.1 and 2 seconds.
void PlayerControl::SetUnspawnCompanion() { Invoke("UnspawnCompanion", engine::Random::Range(0.1f, 2.0f)); }

void PlayerControl::UnspawnCompanion() {
    if (!myRespawnObj || spawnType != UnitSpawner::SpawnType::Companion) return;
    UIManager* hub = UIManager::instance.Get();
    const engine::Camera* cam = engine::Camera::Main();
    engine::SceneObject* finder = hub ? hub->GetFinderBase(0) : nullptr;
    const Slot* slot = myRespawnObj->GetComponent<Slot>();
    // The flying icon is only for show: without the UI or a camera it is skipped and the unit
    // still leaves.
    if (hub && cam) {
        const glm::vec3 at = cam->WorldToScreenPoint(Owner()->Position());
        PotSeedItem* seed = PotSeedItem::MakeIcon(hub->seedItem.Get(), finder ? finder->Parent() : nullptr, at);
        if (seed && slot) {
            const SlotParam* card = slot->ItemReturn();
            // The icon starts at the unit's place on the screen and heads for the card; a card
            // without an item gives it an empty sprite.
            seed->InitSeedMove(card ? card->iconImg : engine::Sprite{}, slot->Owner(), slot->Owner()->Position(), 7.0f);
        }
    }
    // Switched off rather than destroyed, unlike a unit that RemoveMe finds without a spawner.
    Owner()->SetActive(false);
}
