/*
 * Turns rows of the gift table into what the player sees and gets: tip kinds, daily gift slots,
 * roulette prizes and the notice after a pickup. Rows are fetched through GiftRow, and where it
 * returns null the slot or prize keeps its earlier content. The roulette bands use the sizes that
 * ItemDataManager::Start reads from the table, so Start has to run before LoadRouletteParam.
 * UseDailyGift first books the gift through DataManager and then calls NoticeGetItem to announce
 * it.
 */
#include <string>
#include <utility>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/PostContents.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/GiftParam.h"
#include "ui/UIManager.h"

namespace {

using Tip = MiniTip::ResouceType;

// Searched from the front by GetResourceTipType. Several ids may share a tip, as 41 and 43 do, and
// an id not listed gives Unknown.
constexpr std::pair<int32_t, Tip> kTipTypes[] = {
    {9, Tip::NewSeed},          {10, Tip::NPCCard},         {11, Tip::NewVehicle},      {30, Tip::RandomBomb},
    {31, Tip::SummonNormal},    {32, Tip::SummonAdvanced},  {33, Tip::CraftMagicStone}, {34, Tip::BlindBomb},
    {35, Tip::StickyBomb},      {36, Tip::SpellHeal},       {37, Tip::SpellFast},       {41, Tip::Gold},
    {42, Tip::UnitGold},        {43, Tip::Gold},            {51, Tip::BuffAttackPower}, {52, Tip::BuffAttackSpeed},
    {53, Tip::BuffAttackRange}, {54, Tip::BuffAttackCri},   {55, Tip::BuffMaxHp},       {56, Tip::BuffMoveSpeed},
    {57, Tip::BuffCriDamage},   {70, Tip::RandomElement},   {71, Tip::EXPElement},      {72, Tip::FireElement},
    {73, Tip::WaterElement},    {74, Tip::LifeElement},     {75, Tip::LightElement},    {76, Tip::DarkElement},
    {84, Tip::Gem},             {85, Tip::Fertilizer},      {86, Tip::MagicStone},      {87, Tip::GrowPortion},
    {90, Tip::NewPot},          {91, Tip::FireSeed},        {92, Tip::WaterSeed},       {93, Tip::WildPlant},
    {94, Tip::LightSeed},       {95, Tip::DarkSeed},        {96, Tip::RainbowSeed},     {101, Tip::MagicChip},
    {105, Tip::OrganicMatter},  {106, Tip::Stamina},        {110, Tip::BattlePass},     {112, Tip::ExpandSeedBag},
    {113, Tip::TimeStone},      {114, Tip::BattlePoint},    {115, Tip::PassGarden},     {116, Tip::PassMagic},
};

// Both the number of prizes drawn and the smallest array size LoadRouletteParam accepts.
constexpr int32_t kPrizeCount = 6;

const GiftContent* GiftRow(int32_t id)
{
    const GiftContents* gifts = ContentsManager::Gifts();
    return gifts ? gifts->GetContent(id) : nullptr;
}

// Writes without a bounds check; LoadRouletteParam has already made sure that both arrays hold six
// entries.
void SetPrize(int32_t giftId, std::vector<int32_t>& ids, std::vector<int32_t>& nums, size_t at)
{
    if (const GiftContent* row = GiftRow(giftId)) {
        ids[at] = row->itemType;
        nums[at] = row->itemNum;
    }
}

// Six prizes drawn without repeats from a band of the gift table.
void FillShuffledBand(int32_t base, int32_t bandSize, std::vector<int32_t>& ids, std::vector<int32_t>& nums)
{
    std::vector<int32_t> order;
    // The list holds offsets, not ids: with base 301 the offset 4 stands for row 305. Each offset
    // occurs once, which is what keeps the prizes distinct after the shuffle.
    for (int32_t i = 0; i < bandSize; ++i) order.push_back(i);
    CommonUtil::ShuffleList(order);
    if (bandSize < kPrizeCount) {
        DebugUtil::LogErrorFormat("roulette band {0}: {1} rows, six needed", base, bandSize);
    }
    // A band with fewer than six rows is still used as far as it goes; the remaining entries keep
    // what the caller put there.
    for (size_t i = 0; i < kPrizeCount && i < order.size(); ++i) SetPrize(base + order[i], ids, nums, i);
}

}  // namespace

MiniTip::ResouceType ItemDataManager::GetResourceTipType(int32_t id) const
{
    for (const auto& [item, tip] : kTipTypes) {
        if (item == id) return tip;
    }
    return Tip::Unknown;
}

// Without a row the slot stays untouched. Otherwise item and num are stored first, and the picture
// and text are set only where the slot has such widgets.
void ItemDataManager::LoadDailyGiftFromCSV(int32_t giftId, GiftParam& slot) const
{
    const GiftContent* row = GiftRow(giftId);
    if (!row) return;
    DebugUtil::Log("giftType: " + std::to_string(row->itemType));
    slot.item = row->itemType;
    slot.num = row->itemNum;
    std::string count = "X1";
    engine::Sprite image;
    // Units and the new pot are no items: looking their ids up as items only logs errors.
    switch (row->itemType) {
    // Only the count is written here; the early return leaves the slot's picture alone instead of
    // blanking it.
    case 9:
        if (slot.numTxt) slot.numTxt->SetText(count);
        return;
    // For type 10 itemNum is a unit id, not an amount, so it selects the portrait and the text
    // stays at X1.
    case 10: image = LoadUnitIcon(row->itemNum); break;
    case 90: image = slot.addPotSpr; break;
    default:
        image = LoadItemIcon(row->itemType);
        count = "X" + std::to_string(row->itemNum);
        break;
    }
    if (slot.itemImg) slot.itemImg->sprite = image;
    if (slot.numTxt) slot.numTxt->SetText(count);
}

void ItemDataManager::LoadRouletteParam(RoulettePanel::RouletteType type, std::vector<int32_t>& ids,
                                        std::vector<int32_t>& nums, bool isFarmDouble) const
{
    // The prizes are written by index into the caller's arrays, which are not resized here.
    if (ids.size() < kPrizeCount || nums.size() < kPrizeCount) {
        DebugUtil::LogError("LoadRouletteParam: six prizes need arrays of six");
        return;
    }
    switch (type) {
    case RoulettePanel::RouletteType::LuckyLobby: FillShuffledBand(301, lobbyLuckyItemSize, ids, nums); break;
    case RoulettePanel::RouletteType::LuckyBattle: FillShuffledBand(201, battleRouletteItemSize, ids, nums); break;
    case RoulettePanel::RouletteType::FriendPoint:
        // These prizes come in table order, without a shuffle: rows 101 to 106, or 401 to 406 when
        // isFarmDouble is set.
        for (size_t i = 0; i < kPrizeCount; ++i) {
            SetPrize((isFarmDouble ? 401 : 101) + static_cast<int32_t>(i), ids, nums, i);
        }
        break;
    }
}

// The notice is shown even when there is no DataManager to book the gift.
void ItemDataManager::UseDailyGift(int32_t item, int32_t num)
{
    if (::DataManager* data = GameInstance::DataManager()) {
        data->GetPostItem(item, num);
        data->UseGift();
    }
    NoticeGetItem(item, num, false);
}

// isMulti is tested first and hides which item it was. Ids 9, 11 and 90 are announced by id alone,
// and the rest by item name and amount. Does nothing if there is no message panel.
void ItemDataManager::NoticeGetItem(int32_t item, int32_t num, bool isMulti) const
{
    UIManager* hub = UIManager::instance.Get();
    MessagePanel* panel = hub ? hub->msgPanel.Get() : nullptr;
    if (!panel) return;
    if (isMulti) {
        panel->ShowAddUnitNotice("", 0);
    } else if (item == 9 || item == 11 || item == 90) {
        panel->ShowAddUnitNotice("", item);
    } else if (item == 10) {
        // For item 10 num carries the unit id, so it is turned into a name rather than shown as a
        // count.
        const ::DataManager* data = GameInstance::DataManager();
        panel->ShowAddUnitNotice(data ? data->GetUnitName(num) : std::string(), 10);
    } else {
        panel->ShowAddItemNotice(LoadItemName(item), num);
    }
}
