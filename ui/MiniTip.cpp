/*
 * Fills a tooltip with text, fits its height to that text and sets it beside the point that opened
 * it. Text ids come from two lookup tables, a content row or a small computed range, and the text
 * has to be in `comment` before the height is measured. InitMiniTips runs ahead of the first
 * placement because it records the resting position and the scaled width used later. ShowText
 * holds `isShow` while it works, which keeps HidePanel out, and HidePanel then undoes the display
 * according to `tipType`.
 */
#include "ui/MiniTip.h"

#include <algorithm>
#include <utility>

#include "core/GameInstance.h"
#include "core/NumberText.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/EquipButton.h"
#include "ui/MessagePanel.h"
#include "ui/SkillTip.h"
#include "ui/UIManager.h"

namespace {

using Tip = MiniTip::ResouceType;

// Subjects without a text of their own leave the last text in place.
constexpr std::pair<Tip, int32_t> kResourceTexts[] = {
    {Tip::Gold, 1041001},           {Tip::Gem, 1041002},           {Tip::MagicStone, 1041005},
    {Tip::MagicChip, 1041006},      {Tip::LifeElement, 1041009},   {Tip::HarvestBuff, 1041012},
    {Tip::BattlePoint, 1041013},    {Tip::FarmSkill, 1041014},     {Tip::Stamina, 1041015},
    {Tip::StaminaUp, 1041016},      {Tip::GardenUp, 1041017},      {Tip::SummonNormal, 1041022},
    {Tip::SummonAdvanced, 1041023}, {Tip::CraftMagicStone, 1041024}, {Tip::EXPElement, 1041026},
    {Tip::WildPlant, 1041032},      {Tip::Unknown, 1041000},       {Tip::ClearReward, 1041037},
    {Tip::MatchElement, 1040009},   {Tip::RainbowSeed, 1041053},   {Tip::ExpandSeedBag, 1041059},
    {Tip::BattleHeal, 1041060},     {Tip::BuffAttackPower, 1041061}, {Tip::BuffAttackSpeed, 1041062},
    {Tip::BuffAttackRange, 1041063}, {Tip::BuffAttackCri, 1041064}, {Tip::BuffMaxHp, 1041065},
    {Tip::BuffMoveSpeed, 1041066},  {Tip::BuffCriDamage, 1041067}, {Tip::TimeStone, 1041071},
    {Tip::StaminaFull, 1041072},    {Tip::SpecAttack, 1041041},    {Tip::SpecAtkSpeed, 1041042},
    {Tip::SpecAtkRange, 1041044},   {Tip::SpecMaxHp, 1041043},     {Tip::SpecMoveSpeed, 1041045},
    {Tip::SpecSpawnCount, 1041046}, {Tip::SpecGrowTime, 1041047},  {Tip::SpecGrowGold, 1041051},
    {Tip::SpecGrowthSkill, 1041048}, {Tip::PassGarden, 1041069},   {Tip::PassMagic, 1041070},
};

// A structure missing from this table gets id 0 from TextIdOf, and RunStructTips then opens no
// tip.
constexpr std::pair<StructType, int32_t> kStructTexts[] = {
    {StructType::Roulette, 1042001},           {StructType::MergeSeed, 1042002},
    {StructType::GateEast, 1042003},           {StructType::PostBox, 1042004},
    {StructType::NoticeBoard, 1042005},        {StructType::OilDrilling, 1042007},
    {StructType::StoneForge, 1042008},         {StructType::SeedGeneratorFire, 1042009},
    {StructType::FertilizerMachine, 1042010},  {StructType::FarmOffice, 1042011},
    {StructType::Well, 1042014},               {StructType::FarmLab, 1042015},
    {StructType::SeedGeneratorWater, 1042016}, {StructType::SeedGeneratorEarth, 1042017},
    {StructType::SeedGeneratorLight, 1042018}, {StructType::SeedGeneratorDark, 1042019},
    {StructType::Decoration, 1042020},
};

// Scans in order, so the first entry wins if a key is listed twice. An absent key gives 0, so 0
// can't serve as a real text id.
template <class Key, size_t N>
int32_t TextIdOf(const std::pair<Key, int32_t> (&table)[N], Key key) {
    for (const auto& [k, id] : table) {
        if (k == key) return id;
    }
    return 0;
}

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// The half width is an integer division and the comparison is strict: at a width of 1081 the limit
// is 540, so x = 540 counts as left.
bool MiniTip::IsRightHalf(const glm::vec3& position) {
    return position.x > static_cast<float>(engine::Device::ScreenWidth() / 2);
}

// Must run while the tip is still at its resting place, since `ogPos` is where HidePanel returns
// it. A missing hub or a factor of zero or less becomes 1, because the factor is used as a divisor
// here and in RunStructTips.
void MiniTip::InitMiniTips() {
    isLoaded = true;
    ogPos = Owner()->Position();
    const UIManager* hub = UIManager::instance.Get();
    scaleFactor = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    if (scaleFactor <= 0.0f) scaleFactor = 1.0f;
    const auto* rect = RectOf(Owner());
    frameWidth = (rect ? rect->size.x : 0.0f) / scaleFactor;
}

void MiniTip::InitBuffTips() {
    SetText({});
    InitMiniTips();
}

// Shifts the tip by half its width, away from the anchor's side of the screen. With a `frameWidth`
// of 200 and an anchor at x = 900, `right` gives 800 and otherwise 1000.
void MiniTip::PlaceBeside(const glm::vec3& anchor, bool right) {
    Owner()->SetPosition({anchor.x + frameWidth * (right ? -0.5f : 0.5f), anchor.y, anchor.z});
}

void MiniTip::SetText(const std::string& text) {
    if (comment) comment->SetText(text);
}

// Initialises before moving anything, so that `ogPos` isn't taken from an anchor. The text is set
// ahead of SetTipHeight, which measures it, and `isShow` drops at the end so that HidePanel can
// act again.
void MiniTip::ShowText(const std::string& text, const glm::vec3& anchor, bool right) {
    if (!isLoaded) InitMiniTips();
    if (isShow) return;
    isShow = true;
    SetText(text);
    PlaceBeside(anchor, right);
    SetTipHeight();
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}

void MiniTip::ShowSkillTips(const SkillTip& tip) { ShowText(tip.skillDesc, tip.Owner()->Position(), tip.isRight); }

void MiniTip::ShowEquipTips(const EquipButton& tip) {
    ShowText(tip.equipDesc, tip.Owner()->Position(), tip.isRight);
}

// A subject without an id passes the current text back in, so the tip still opens. FarmSkill has
// its own id, so its buff lines are added to a fresh text and don't pile up over repeated shows.
void MiniTip::ShowResourceTips(ResouceType rType, const glm::vec3& pos, bool right) {
    const int32_t id = TextIdOf(kResourceTexts, rType);
    std::string text = id > 0 ? PopupText(id) : (comment ? comment->text : std::string());
    if (rType == ResouceType::FarmSkill) text += HomeBuffLines();
    ShowText(text, pos, right);
}

// An unknown relic opens no tip, while a relic whose skill row is missing still shows its name in
// angle brackets.
void MiniTip::ShowRelicTips(int32_t idx, const glm::vec3& pos, bool right) {
    const EquipContents* equips = ContentsManager::Equips();
    const EquipContent* row = equips ? equips->GetContent(idx) : nullptr;
    if (!row) return;
    const SkillContents* skills = ContentsManager::Skills();
    const SkillContent* skill = skills ? skills->GetContent(row->skill) : nullptr;
    ShowText("<" + PopupText(row->nameId) + ">\n" + (skill ? PopupText(skill->textId) : std::string()), pos, right);
}

// Types 1 to 6 map to ids 1040100 to 1040105, so type 3 reads 1040102. Type 0 does nothing, and
// other values show the tip with the text it already has.
void MiniTip::RunGuideTips(int32_t type, const glm::vec3& pos, bool right) {
    if (type == 0) return;
    if (!isLoaded) InitGuideTip();
    if (type >= 1 && type <= 6) SetText(PopupText(1040100 + type - 1));
    PlaceBeside(pos, right);
    SetTipHeight();
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}

void MiniTip::RunStructTips(StructType type, const glm::vec3& pos, bool right) {
    const int32_t id = TextIdOf(kStructTexts, type);
    if (id == 0) return;
    if (!isLoaded) InitGuideTip();
    SetText("\n\n" + PopupText(id));
    // The height has to be settled first, because the raise below is computed from it.
    SetTipHeight();
    PlaceBeside(pos, right);
    const auto* rect = RectOf(Owner());
    glm::vec3 raised = Owner()->Position();
    // Lifts the tip above the point by its own scaled height: a size of 120 at a factor of 2
    // raises it by 60. PlaceBeside has already set x, which is kept.
    raised.y = pos.y + (rect ? rect->size.y : 0.0f) / scaleFactor;
    Owner()->SetPosition(raised);
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}

// Yields an empty string without a game instance or data manager, so callers can append the result
// unchecked.
std::string MiniTip::HomeBuffLines() {
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    if (!data) return {};
    const InstanceBuffs home = data->GetHomeBuffs();
    const std::pair<float, int32_t> lines[] = {{home.atkPowerB, 1005}, {home.atkSpeedB, 1006},
                                               {home.atkRangeB, 1007}, {home.atkCriB, 1008},
                                               {home.criDamB, 1009},   {home.maxHpB, 1010},
                                               {home.moveSpeedB, 1011}};
    std::string text;
    for (const auto& [value, label] : lines) {
        // The buffs are held in percent points, so 12 goes to Percent as 0.12. Zero and negative
        // buffs get no line.
        if (value > 0.0f) text += "\n" + PopupText(label) + ": +" + numbertext::Percent(value * 0.01f);
    }
    return text;
}

// Adds to whatever text is present, so the base text should be set anew before each call or the
// buff lines repeat.
void MiniTip::UpdateRestoreBuff() {
    if (!comment) return;
    comment->SetText(comment->text + HomeBuffLines());
    SetTipHeight();
}

// Adds a fifth to the measured text height, so 100 becomes 120. Call it after each text change;
// without a rect or a text the old height stays.
void MiniTip::SetTipHeight() {
    auto* rect = RectOf(Owner());
    if (rect && comment) rect->size.y = comment->PreferredHeight() * 1.2f;
}

// Tips that were moved to an anchor go back to `ogPos`, while the buff tip and star report switch
// off their whole object, which their show methods switch on again.
void MiniTip::HidePanel() {
    if (isShow) return;
    if (tipScreen) tipScreen->SetActive(false);
    switch (tipType) {
        case TipType::Resource:
        case TipType::GuideTip: Owner()->SetPosition(ogPos); break;
        case TipType::BuffTip:
        case TipType::StarReport: Owner()->SetActive(false); break;
        case TipType::None: break;
    }
}
