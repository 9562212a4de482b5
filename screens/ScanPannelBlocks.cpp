// The raid board's garden: the opponent, the defenders on their cells, the avatars, and
// rocks on every cell left empty.
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/CommonUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"
#include "units/UnitFSM.h"

namespace {

// Ids of 10 and below mark empty and covered cells, never a defender.
constexpr int64_t kDefenderIdFloor = 10;
// Size that each avatar adds to the raid's total. Avatars stand on no cell and are not looked up
// in the companion table, so the figure is fixed here.
constexpr int32_t kAvatarSize = 3;
constexpr int32_t kTutorialFace = 5001;
constexpr int32_t kTutorialOpponentText = 1043003;

// Builds a fixed opponent so the tutorial raid needs no scan result. Without the text table the
// nick is just "#00", which still goes through SplitNameTag in ShowEnemy.
ScanEnemyInfo TutorialEnemy() {
    ScanEnemyInfo enemy;
    enemy.exp = 2000;
    enemy.face = kTutorialFace;
    enemy.farm = 906;
    enemy.league = 1;
    enemy.lootEl = 100;
    enemy.lootGold = 5000;
    const LocalizationTextContents* texts = ContentsManager::Texts;
    enemy.nick = (texts ? texts->LoadSingleText(kTutorialOpponentText) : std::string()) + "#00";
    enemy.score = 350;
    // Each pair is a unit id and the cell it stands on; experience 0, rank 1 and an empty buff are
    // the same for all six. FillGrids drops a defender whose cell lies beyond pvpLocs, so a
    // smaller battlefield needs other cells here.
    const std::pair<int32_t, uint8_t> defenders[] = {{5201, 34}, {5201, 44}, {5201, 45},
                                                     {5201, 46}, {5001, 36}, {5001, 55}};
    for (const auto& [id, slot] : defenders) enemy.units.push_back(DefenseUnit{id, 0, 1, std::string(), slot});
    return enemy;
}

// Turns the player's planted cells into defenders, so the own garden takes the same path through
// FillGrids as a scanned one. A cell whose plant cannot be found is left out and later gets a
// rock.
ScanEnemyInfo OwnGardenEnemy(const UserDataManager& user) {
    ScanEnemyInfo enemy;
    std::vector<int32_t> cells;
    user.grids.Keys(cells);
    for (int32_t cell : cells) {
        std::shared_ptr<PlantData> plant = user.GetPlant(user.grids[cell]);
        if (!plant) continue;
        // The cell is stored in eight bits, so the grid keys have to stay within 0 to 255.
        enemy.units.push_back(DefenseUnit{plant->unitId, plant->exp, plant->rank, plant->buff,
                                          static_cast<uint8_t>(cell)});
    }
    enemy.exp = user.Exp();
    enemy.face = user.Face();
    enemy.farm = static_cast<int16_t>(user.userData ? user.userData->player.farm : 0);
    enemy.league = 1;
    enemy.lootEl = 100;
    enemy.lootGold = 1000;
    enemy.nick = user.Nick();
    enemy.score = user.BattlePoint();
    return enemy;
}

// Returns 0 both for a missing table and for an unknown id; ResetBlocks takes 0 as "not a
// defender".
int32_t UnitSize(int64_t unitId) {
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(static_cast<int32_t>(unitId)) : nullptr;
    return row ? row->size : 0;
}

glm::quat RandomTurn() { return engine::EulerToQuat({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f}); }

// Level and rank are written before LoadParams so the load can see them, and the state machine
// enters the world last, once the parameters are in place. A body without PlayerParams is left as
// it was instantiated.
void EnterAsEnemy(engine::SceneObject& body, int32_t level, int8_t rank) {
    auto* params = body.GetComponent<PlayerParams>();
    if (!params) return;
    params->level = level;
    params->rank = rank;
    params->LoadParams(true, 0);
    if (auto* fsm = body.GetComponent<UnitFSM>()) fsm->AddToWorldAgain();
}

}  // namespace

// The tutorial comes first, then the own garden, which needs the flag, the developer mode and a
// user together; otherwise the scan is used. Each path also sets lootCaps, so it must run before
// the bars are drawn.
ScanEnemyInfo ScanPannel::ChooseEnemy() {
    ::DataManager* data = GameInstance::DataManager();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (data && data->isTutoMode) {
        lootCaps = {100, 10000};
        return TutorialEnemy();
    }
    if (isDebugSelf && data && data->IsDebugMode() && user) {
        lootCaps = {100, 10000};
        return OwnGardenEnemy(*user);
    }
    ScanEnemyInfo enemy = data ? data->GetScanEnemyData() : ScanEnemyInfo{};
    if (user) user->GetHarvestCaps(lootCaps, GameUtil::CalUserLevel(enemy.exp));
    // Half the harvest cap is the shortest bar, and a larger loot stretches it, so the pool never
    // exceeds the bar. With a cap of 600, a loot of 250 gives max(250, 300) = 300 and a loot of
    // 400 gives 400.
    lootCaps[0] = std::max(enemy.lootEl, lootCaps[0] / 2);
    lootCaps[1] = std::max(enemy.lootGold, lootCaps[1] / 2);
    return enemy;
}

void ScanPannel::ShowEnemy(const ScanEnemyInfo& enemy) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (enemyImg && items) enemyImg->sprite = items->LoadUnitIcon(enemy.face);
    if (enemyLvT) {
        enemyLvT->SetText("Lv." + std::to_string(GameUtil::CalUserLevel(enemy.exp)) + " " +
                          CommonUtil::SplitNameTag(enemy.nick));
    }
    if (battleTag && items) battleTag->sprite = items->LoadBattleRankIcon(enemy.score);
    const UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    const glm::vec4 colour = hub->GetBattleRankColor(enemy.score);
    if (enemyLvT) enemyLvT->color = colour;
    if (rankBackImg) rankBackImg->color = colour;
    if (battleTagBack) battleTagBack->color = colour;
}

// Cell i of curGrids stands at pvpLocs[i], so pvpLocs must be filled first. The assign wipes
// defenders of an earlier fill, and if two units name the same cell the later one overwrites the
// first.
void ScanPannel::FillGrids(const ScanEnemyInfo& enemy) {
    curGrids.assign(pvpLocs.size(), GridParam{});
    for (const DefenseUnit& unit : enemy.units) {
        // The cell comes from the server: one outside this battlefield is skipped.
        if (unit.slot >= curGrids.size()) {
            DebugUtil::LogErrorFormat("scan board: defender {0} on cell {1} of {2}", unit.id, unit.slot,
                                      curGrids.size());
            continue;
        }
        GridParam& cell = curGrids[unit.slot];
        cell.id = unit.id;
        cell.rank = unit.rank;
        cell.exp = unit.exp;
        cell.buff = unit.buff;
    }
}

// Rebuilds the whole raid board. The order matters: choosing the enemy sets the caps and pools,
// the grid is filled before bodies are placed, and rocks come after every defender has marked the
// cells it covers.
void ScanPannel::ResetBlocks() {
    const ScanEnemyInfo enemy = ChooseEnemy();
    elementPool = enemy.lootEl;
    goldPool = enemy.lootGold;
    ShowEnemy(enemy);
    SetLeaguePoints(enemy.score);
    FillGrids(enemy);
    int32_t count = 0;
    int32_t size = 0;
    for (size_t i = 0; i < curGrids.size(); ++i) {
        if (curGrids[i].id <= kDefenderIdFloor) continue;
        const int32_t s = UnitSize(curGrids[i].id);
        // Clearing the id turns the cell back into an empty one, so it gets a rock below and adds
        // nothing to size or count.
        if (s == 0) {
            DebugUtil::LogErrorFormat("scan board: unknown defender {0} on cell {1}", curGrids[i].id, i);
            curGrids[i].id = 0;
            continue;
        }
        // Marks the other cells this defender covers. Their ids stay at or below the floor, so
        // this loop passes over them and no second body is made for one plant.
        DataManager::GetFilledGridArray(s, static_cast<int32_t>(i), curGrids);
        size += s;
        count += 1;
        InitUnitBody(static_cast<int32_t>(i), curGrids[i], s);
    }
    const ::DataManager* data = GameInstance::DataManager();
    const bool tuto = data && data->isTutoMode;
    if (!tuto) {
        // Avatars add to both totals without touching the grid: one defender of size 2 and one
        // avatar give size 2 + 3 = 5 and count 2.
        for (const DefenseUnit& avatar : enemy.avatars) {
            InitAvatarBody(avatar);
            size += kAvatarSize;
            count += 1;
        }
    }
    for (size_t i = 0; i < curGrids.size(); ++i) {
        // The test is for exactly 0, not for the floor: a covered cell carries a non-zero mark and
        // must not get a rock under its plant.
        if (curGrids[i].id == 0) AddRock(pvpLocs[i]);
    }
    UpdateBarInfo();
    if (ItemDataManager* items = GameInstance::ItemDataManager()) {
        items->ResetEarnRush(size, static_cast<int32_t>(elementPool), static_cast<int32_t>(goldPool));
    }
    if (GameManager* world = GameManager::instance.Get()) world->SetAllEnemyNum(count);
    // The tutorial starts without a button press, and only here, once the enemy count and the loot
    // shares have been handed over.
    if (tuto) StartBattle(1);
}

void ScanPannel::InitUnitBody(int32_t idx, const GridParam& gParam, int32_t unitSize) {
    ::DataManager* data = GameInstance::DataManager();
    engine::SceneObject* body = data ? data->LoadEditUnitBody(static_cast<int32_t>(gParam.id)) : nullptr;
    if (!body) {
        DebugUtil::LogErrorFormat("scan board: no body for defender {0}", gParam.id);
        return;
    }
    const glm::vec3 pos = GridEditPanel::GetPlantPosition(unitSize, pvpLocs[static_cast<size_t>(idx)]);
    engine::SceneObject* made = engine::Instantiate(body, pos, RandomTurn(), monContainer.Get());
    // The grid data goes in before EnterAsEnemy loads the parameters. The index is the unit's id,
    // not its cell.
    if (auto* params = made->GetComponent<PlayerParams>()) {
        params->gridParam = gParam;
        params->index = gParam.id;
        params->defStep = gParam.step;
    }
    EnterAsEnemy(*made, GameUtil::CalLevel(gParam.exp), gParam.rank);
}

// Unlike a defender, an avatar gets a body loaded by name and a position around the moving origin,
// or around the zero point when there is no GameManager.
void ScanPannel::InitAvatarBody(const DefenseUnit& dUnit) {
    const ::DataManager* data = GameInstance::DataManager();
    const std::string name = data ? data->LoadPlayerBodyFromCSV(dUnit.id) : std::string();
    const engine::SceneObject* body = name.empty() ? nullptr : engine::Templates::Load("Companions/" + name);
    if (!body) {
        DebugUtil::LogErrorFormat("scan board: no body for avatar {0}", dUnit.id);
        return;
    }
    const GameManager* world = GameManager::instance.Get();
    const glm::vec3 centre = world ? world->GetOriginMovingPosition() : glm::vec3(0.0f);
    const glm::vec3 pos = GameUtil::GetPositionForAvatar(centre, 3.0f, 6.0f);
    engine::SceneObject* made = engine::Instantiate(body, pos, RandomTurn(), monContainer.Get());
    if (auto* params = made->GetComponent<PlayerParams>()) {
        // A fresh GridParam carries only the buff, because an avatar belongs to no cell.
        params->gridParam = GridParam{};
        params->gridParam.buff = dUnit.buff;
        params->index = dUnit.id;
    }
    EnterAsEnemy(*made, GameUtil::CalLevel(dUnit.exp), dUnit.rank);
}

void ScanPannel::AddRock(const glm::vec3& pos) { GridEditPanel::MakeRock(rocks, pos, rockContainer.Get()); }
