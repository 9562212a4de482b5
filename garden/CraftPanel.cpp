/*
 * Runs the crafting flow from picking a recipe to showing what it made. CraftPanel opens the
 * screen, hands the chosen craftId to its CraftCard and prints the balances; the card prices the
 * recipe for makeNum pieces and sends either a summon or a craft request. The answer's totals
 * overwrite the balances in UserDataManager, the gains become result lines, and ShowResult passes
 * these on before it refreshes workshop and card. ResetCard works out isCan, which decides whether
 * a request may go out, so it has to follow a change of craftId or makeNum.
 */
#include "garden/CraftPanel.h"

#include <algorithm>
#include <optional>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/formulas/Rounding.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/TokenType.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/ClearPanel.h"
#include "ui/InfoPanelParts.h"
#include "ui/MessagePanel.h"
#include "ui/MiniTip.h"
#include "ui/ResourceTip.h"
#include "ui/SimpleBlink.h"
#include "ui/UIManager.h"
#include "ui/TutoManager.h"

namespace {

// Doubles as a base: a card adds craftId % 10, so 10002 gives 1010202. Recipes ending in 1 to 3
// stay below kCriticalText.
constexpr int32_t kTitleText = 1010200;
constexpr int32_t kCriticalText = 1010204;
constexpr int32_t kMakeText = 1010205;
constexpr int32_t kInfoText = 1010210;
constexpr int32_t kGuideFace = 101;
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// A total far above the stones held must not make millions of lines.
constexpr int64_t kMaxResultLines = 100;

struct Recipe {
    int32_t craftId;
    MiniTip::ResouceType tip;
};
// SelectProduct indexes this by recipe - 1, so the order is part of its contract.
constexpr Recipe kRecipes[] = {{10001, MiniTip::ResouceType::SummonNormal},
                               {10002, MiniTip::ResouceType::SummonAdvanced},
                               {10003, MiniTip::ResouceType::CraftMagicStone}};

using infopanel::Text;

bool IsSeedProduct(int32_t product) {
    return product == static_cast<int32_t>(TokenType::SEED) || product == static_cast<int32_t>(TokenType::RAINBOW_SEED);
}

void SetIcon(engine::Image* image, int32_t item) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (image && items) image->sprite = items->LoadItemIcon(item);
}

void SetTip(engine::Image* image, MiniTip::ResouceType type) {
    ResourceTip* tip = image ? image->Owner()->GetComponent<ResourceTip>() : nullptr;
    if (tip) tip->resourceType = type;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

// The cost icon is the image on the parent of its cost text.
engine::Image* CostIcon(engine::Text* cost) {
    engine::SceneObject* parent = cost ? cost->Owner()->Parent() : nullptr;
    return parent ? parent->GetComponent<engine::Image>() : nullptr;
}

// Stands for a single item: a gain of three becomes three lines, and tagStep 3 is what marks a
// bonus.
StageRewardParams Line(RewardType type, int32_t id, bool bonus) {
    StageRewardParams line;
    line.rewardType = type;
    line.rewardId = id;
    line.bonusId = id;
    line.rewardNum = 1;
    line.bonusNum = 1;
    line.tagStep = bonus ? 3 : 0;
    return line;
}

void RefreshTopBar() {
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateResourceItem();
}

}  // namespace

// Has to run once and before the first pricing: activeC is read from the label, and a later read
// could pick up the grey that SetSourceLine puts there.
void CraftCard::InitCard() {
    if (isLoaded) return;
    isLoaded = true;
    sourceAImg = CostIcon(sourceAT.Get());
    sourceBImg = CostIcon(sourceBT.Get());
    if (sourceAT) activeC = sourceAT->color;
    SetText(infoT.Get(), Text(kInfoText));
}

void CraftCard::SetMakeCard() {
    InitCard();
    ResetCard(true);
}

// Clears isCan on a shortage but never sets it, so one missing source is enough to block the
// recipe whatever the order of the calls.
void CraftCard::SetSourceLine(int32_t item, int32_t num, engine::Image* icon, engine::Text* label) {
    SetIcon(icon, item);
    if (const ItemDataManager* items = GameInstance::ItemDataManager()) SetTip(icon, items->GetResourceTipType(item));
    // Multiplied in 64 bits: 300000000 x 10 is 3000000000, above INT32_MAX, and the check below
    // then counts it as not held instead of narrowing it.
    const int64_t total = static_cast<int64_t>(num) * makeNum;
    SetText(label, std::to_string(total));
    DataManager* data = GameInstance::DataManager();
    const bool held = data && total <= INT32_MAX &&
                      data->CheckUserToken(static_cast<TokenType>(item), static_cast<int32_t>(total), false);
    if (!held) isCan = false;
    if (label) label->color = held ? activeC : kGrey;
}

// Rebuilds the card from craftId, makeNum and the tokens held; true also puts the amount back to
// one. The row is copied first because the icons, the prices and GetCriticalRate read curContent.
void CraftCard::ResetCard(bool reset) {
    if (reset) makeNum = 1;
    const CraftContents* crafts = ContentsManager::Crafts();
    const CraftContent* row = crafts ? crafts->GetContent(craftId) : nullptr;
    // Without a row the old texts and curContent stay, but isCan and the button go off, so
    // MakeProduct returns at once.
    if (!row) {
        DebugUtil::LogErrorFormat("CraftCard: no craft row {0}", craftId);
        isCan = false;
        SetInteractable(makeBtn.Get(), false);
        return;
    }
    curContent = *row;
    SetText(subjectT.Get(), Text(kTitleText + craftId % 10));
    makeTypeS = Text(kMakeText + (craftId % 10 == 3 ? 1 : 0));
    SetIcon(faceImg.Get(), curContent.product);
    isCan = true;
    SetSourceLine(curContent.sourceA, curContent.sourceANum, sourceAImg.Get(), sourceAT.Get());
    // A sourceB of zero or less means a single cost; its icon object is the label's parent, so
    // hiding it hides both.
    const bool hasB = curContent.sourceB > 0;
    if (sourceBImg) sourceBImg->Owner()->SetActive(hasB);
    if (hasB) SetSourceLine(curContent.sourceB, curContent.sourceBNum, sourceBImg.Get(), sourceBT.Get());
    SetText(makeBtnT.Get(), makeTypeS + " x" + std::to_string(makeNum));
    SetText(prodNumT.Get(), "x" + std::to_string(makeNum));
    SetText(criticalT.Get(), Text(kCriticalText) + " " + std::to_string(GetCriticalRate()) + "%");
    SetInteractable(makeBtn.Get(), isCan);
    SetInteractable(addBtn.Get(), makeNum < kMaxMake);
    SetInteractable(minusBtn.Get(), makeNum > 1);
}

// Stops at kMaxMake: 9 becomes 10, and 10 stays 10. The prices depend on the amount, hence the
// rebuild.
void CraftCard::AddProduct() {
    makeNum = std::min(makeNum + 1, kMaxMake);
    ResetCard(false);
}

void CraftCard::RemoveProduct() {
    makeNum = std::max(makeNum - 1, 1);
    ResetCard(false);
}

// Sends nothing while a source is short or the game is offline. Plants need bag space for makeNum
// of them, and missing user data counts as a full bag; other products skip that check. The
// balances change when the answer arrives, not here.
void CraftCard::MakeProduct() {
    if (!isCan || GameInstance::IsOffline()) return;
    if (IsSeedProduct(curContent.product)) {
        const UserDataManager* user = GameInstance::UserDataManager();
        if (!user || !user->CheckUnitBagEmpty(makeNum)) {
            UIManager* hub = UIManager::instance.Get();
            if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::NotEnoughPlantBag);
            return;
        }
        WWWPacketRequester::Summon(craftId, makeNum, engine::WhileAlive(this, &CraftCard::Server_OnSummon));
        return;
    }
    WWWPacketRequester::Craft(craftId, makeNum, engine::WhileAlive(this, &CraftCard::Server_OnCraft));
}

void CraftCard::HideCard() { Owner()->SetActive(false); }

// The answer pairs items[i] with nums[i], a new total rather than a gain. With 50 stones held, a
// total of 53 and makeNum 2, three lines result and the third is tagged as bonus. Chips and gold
// are stored without lines.
std::vector<StageRewardParams> CraftCard::CraftResultLines(const WWWPacketCraftRes& res) {
    std::vector<StageRewardParams> lines;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return lines;
    // Lists of unequal length are cut to the shorter one, so an index is valid in both.
    const size_t count = std::min(res.items.size(), res.nums.size());
    if (res.items.size() != res.nums.size()) {
        DebugUtil::LogErrorFormat("craft: {0} items for {1} totals; {2} kept", res.items.size(), res.nums.size(), count);
    }
    for (size_t i = 0; i < count; ++i) {
        const int64_t total = res.nums[i];
        switch (static_cast<TokenType>(res.items[i])) {
            case TokenType::MAGIC_CHIP: user->SetMagicChip(Rounding::SaturateToInt(total)); break;
            case TokenType::MAGIC_STONE: {
                const int32_t stones = Rounding::SaturateToInt(total);
                // Must be read before SetMagicStone overwrites the old amount. A total at or below
                // it gives zero or less, and the loop adds no lines.
                const int64_t gained = static_cast<int64_t>(stones) - user->MagicStone();
                user->SetMagicStone(stones);
                if (gained > kMaxResultLines) {
                    DebugUtil::LogErrorFormat("craft: {0} new magic stones; {1} lines shown", gained, kMaxResultLines);
                }
                for (int64_t j = 0; j < std::min<int64_t>(gained, kMaxResultLines); ++j) {
                    lines.push_back(Line(RewardType::CraftStone, static_cast<int32_t>(TokenType::MAGIC_STONE), j >= makeNum));
                }
                break;
            }
            case TokenType::GOLD: user->SetGold(total); break;
            default: break;
        }
    }
    return lines;
}

// Element and gem totals go straight to the user data; the plants come from three parallel lists,
// where one index describes one plant. The lines follow the order of the answer, so with makeNum 2
// the third plant is the bonus.
std::vector<StageRewardParams> CraftCard::SummonResultLines(const WWWPacketSummonRes& res) const {
    std::vector<StageRewardParams> lines;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return lines;
    const size_t totals = std::min(res.items.size(), res.nums.size());
    for (size_t i = 0; i < totals; ++i) {
        if (res.items[i] == static_cast<int32_t>(TokenType::ELEMENT)) user->SetElement(res.nums[i]);
        if (res.items[i] == static_cast<int32_t>(TokenType::GEM)) user->SetGem(res.nums[i]);
    }
    const size_t plants = std::min({res.plants.size(), res.ranks.size(), res.units.size()});
    if (plants != res.plants.size() || totals != res.items.size() || totals != res.nums.size()) {
        DebugUtil::LogError("summon: the answer's lists differ in length; only whole entries kept");
    }
    for (size_t i = 0; i < plants; ++i) {
        PlantData plant;
        plant.id = res.plants[i];
        plant.unitId = res.units[i];
        plant.rank = res.ranks[i];
        user->SetPlant(plant);
        lines.push_back(Line(RewardType::Unit, res.units[i], static_cast<int64_t>(i) >= makeNum));
    }
    return lines;
}

void CraftCard::Server_OnCraft(const std::string& text) {
    const std::optional<WWWPacketCraftRes> answer = ReadOnlineAnswer<WWWPacketCraftRes>(text, false);
    // Without a readable answer the balances and the card stay as they were.
    if (!answer) return;
    const WWWPacketCraftRes& res = *answer;
    if (res.items.empty() || res.nums.empty()) {
        DebugUtil::Assert(false, "craft answer without items or totals");
        return;
    }
    const std::vector<StageRewardParams> lines = CraftResultLines(res);
    // More lines than makeNum counts as a bonus; this is worked out before ShowResult puts makeNum
    // back to one.
    ShowResult(lines, makeNum < static_cast<int32_t>(lines.size()));
}

void CraftCard::Server_OnSummon(const std::string& text) {
    const std::optional<WWWPacketSummonRes> answer = ReadOnlineAnswer<WWWPacketSummonRes>(text, false);
    if (!answer) return;
    const WWWPacketSummonRes& res = *answer;
    if (res.items.empty() || res.nums.empty() || res.plants.empty() || res.ranks.empty() || res.units.empty()) {
        DebugUtil::Assert(false, "summon answer without one of its lists");
        return;
    }
    const std::vector<StageRewardParams> lines = SummonResultLines(res);
    ShowResult(lines, makeNum < static_cast<int32_t>(lines.size()));
}

// The balances are already updated here, so ResetSource prints the new amounts and ResetCard
// prices one piece against them.
void CraftCard::ShowResult(const std::vector<StageRewardParams>& lines, bool bonus) {
    resultLines = lines;
    resultBonus = bonus;
    // An answer that made nothing shows no result rather than an empty one.
    if (lines.empty()) {
        DebugUtil::LogWarning("craft: the answer made nothing to show");
    } else if (UIManager* hub = UIManager::instance.Get(); hub && hub->clearPanel) {
        hub->clearPanel->ShowCraftResult(lines, bonus);
    }
    if (engine::SceneObject* panel = Owner()->Parent()) {
        if (auto* workshop = panel->GetComponentInParent<CraftPanel>()) workshop->ResetSource();
    }
    RefreshTopBar();
    ResetCard(true);
}

// The first-craft flag is set before the guide is shown, so the guide and the blinking button come
// up once.
void CraftPanel::Init() {
    isLoaded = true;
    cardBase = makeCard ? makeCard->Owner()->Parent() : nullptr;
    SetText(subjectT.Get(), Text(kTitleText));
    DataManager* data = GameInstance::DataManager();
    if (data && !data->GetFirstGuides(FirstCheck::FirstCraft)) {
        data->SetFirstGuides(FirstCheck::FirstCraft, true);
        UIManager* hub = UIManager::instance.Get();
        if (hub && hub->msgPanel) hub->msgPanel->ShowFirstGuideMessagePanel(FirstCheck::GuideCraft, kGuideFace, "");
        SimpleBlink* blink = cancelBtn ? cancelBtn->GetComponent<SimpleBlink>() : nullptr;
        if (blink) blink->BlinkStart();
    }
}

void CraftPanel::ShowCraftPannel() {
    if (!isLoaded) Init();
    ResetSource();
    if (makeCard) makeCard->HideCard();
    Owner()->SetActive(true);
}

// recipe counts from 1, so 3 selects 10003. Another number keeps the card's current craftId and
// still opens it.
void CraftPanel::SelectProduct(int32_t recipe) {
    CraftCard* card = makeCard.Get();
    if (!card) return;
    if (recipe >= 1 && recipe <= 3) {
        const Recipe& r = kRecipes[recipe - 1];
        card->craftId = r.craftId;
        SetTip(card->faceImg.Get(), r.tip);
    }
    card->SetMakeCard();
    card->Owner()->SetActive(true);
}

// Closing also moves the lobby tutorial on, when a director exists.
void CraftPanel::HidePannel() {
    Owner()->SetActive(false);
    if (TutoManager* director = TutoManager::instance.Get()) director->SetNextLobbyStep();
}

void CraftPanel::ResetSource() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    SetText(curGemT.Get(), std::to_string(user->Gem()));
    SetText(curElT.Get(), std::to_string(user->Element()));
    SetText(curChipT.Get(), std::to_string(user->MagicChip()));
    SetText(curGoldT.Get(), std::to_string(user->Gold()));
}
