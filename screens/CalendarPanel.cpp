/*
 * Builds the gift board and takes a day's gift. The first show copies the template into the day
 * blocks; UpdateBlocks then gives them their gift ids, and SetGift loads the gift and derives the
 * block's state from the saved step and used counts. A tap on an open block grants the gift
 * locally when offline, or else records the block's index and sends a request. The reply uses that
 * index to find the block, stamp it and add the item.
 */
#include "screens/CalendarPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/Rounding.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "ui/MessagePanel.h"

namespace {

constexpr int32_t kColumns = 6;
constexpr int32_t kGoldItem = 43;
constexpr int64_t kUnchanged = -1;

const GiftData* Progress() {
    const UserDataManager* user = GameInstance::UserDataManager();
    return user && user->userData ? &user->userData->gift : nullptr;
}

float WidthOf(const engine::SceneObject* object) {
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->size.x : 0.0f;
}

}  // namespace

void CalendarPanel::ShowCalendarPanel(bool show) {
    if (!isLoaded) InitPanel();
    UpdateBlocks();
    Owner()->SetActive(show);
}

void CalendarPanel::InitPanel() {
    isLoaded = true;
    GiftParam* first = baseBlock.Get();
    if (!first) return;
    engine::SceneObject* block = first->Owner();
    engine::SceneObject* parent = block->Parent();
    const int32_t screenW = engine::Device::ScreenWidth();
    const int32_t spacing = screenW / 7;
    const auto* rect = block->GetComponent<engine::RectTransform>();
    // Six columns span five steps, so the first lies 2.5 steps left of the centre. At width 1080
    // the step is 154 and the columns run from 155 to 925.
    basePos = glm::vec3(static_cast<float>(screenW) * 0.5f - 2.5f * static_cast<float>(spacing),
                        rect ? rect->size.y : 0.0f, 0.0f);
    const float width = WidthOf(block);
    if (width > 0.0f) block->SetLocalScale(glm::vec3(WidthOf(parent) / 7.0f / width));
    // The template moves one screen width left and stays as the copy source. It is scaled before
    // the loop so that the copies take that size.
    block->SetLocalPosition(block->LocalPosition() - glm::vec3(static_cast<float>(screenW), 0.0f, 0.0f));
    for (int32_t i = 0; i < kDays; ++i) {
        engine::SceneObject* copy = engine::Instantiate(block, parent);
        copy->SetName(block->Name() + std::to_string(i));
        // Index 8 falls in column 2 of the second row: at width 1080 x is 155 + 308 = 463, and y
        // is one step below basePos.y.
        const float x = basePos.x + static_cast<float>((i % kColumns) * spacing);
        const float y = basePos.y - static_cast<float>((i / kColumns) * spacing);
        copy->SetLocalPosition(glm::vec3(x, y, 0.0f));
        auto* gift = copy->GetComponent<GiftParam>();
        if (gift) gift->calendar = this;
        // Pushed even when null, so that an index stays the day number minus one.
        allBlocks.push_back(gift);
    }
    CheckGiftName();
}

void CalendarPanel::UpdateBlocks() {
    const GiftData* gift = Progress();
    const int32_t set = gift ? gift->type : 0;
    for (size_t i = 0; i < allBlocks.size(); ++i) {
        // Set 2 and index 4 give id 2005; SetGift and GetItem recover day 5 as the remainder by
        // 1000.
        if (GiftParam* block = allBlocks[i].Get()) block->SetGift(set * 1000 + static_cast<int32_t>(i) + 1);
    }
}

void CalendarPanel::CheckGiftName() {
    if (giftNoticeTxt) giftNoticeTxt->SetText(PopupText(1030402));
}

void CalendarPanel::Server_DailyGift() {
    WWWPacketRequester::DailyGift(engine::WhileAlive(this, &CalendarPanel::Server_OnDailyGift));
}

void CalendarPanel::Server_OnDailyGift(const std::string& json) {
    const WWWPacketDailyGiftRes res = NetUtil::GetPacket<WWWPacketDailyGiftRes>(json, false);
    // An error reply leaves the block open, so it can be tapped again.
    if (res.err != 0) return;
    if (selectedBlockIdx < 0 || selectedBlockIdx >= static_cast<int32_t>(allBlocks.size()) ||
        !allBlocks[static_cast<size_t>(selectedBlockIdx)]) {
        DebugUtil::Assert(false, DebugUtil::Format("daily-gift: no block {0}", selectedBlockIdx));
        return;
    }
    GiftParam& block = *allBlocks[static_cast<size_t>(selectedBlockIdx)];
    block.Server_DailyStamp();
    DataManager* data = GameInstance::DataManager();
    if (!data) return;
    if (res.token != kUnchanged) {
        const bool gold = block.item == kGoldItem;
        // For gold the token goes at full width in the fourth argument; for other items it is
        // narrowed to int in the third. The one not used is 0.
        data->Server_GetItem(block.item, block.num, gold ? 0 : Rounding::SaturateToInt(res.token),
                             gold ? res.token : 0, false);
    }
    data->UseGift();
    if (const ItemDataManager* items = GameInstance::ItemDataManager()) items->NoticeGetItem(block.item, block.num, false);
}

void GiftParam::SetGift(int32_t gid) {
    id = gid;
    if (const ItemDataManager* items = GameInstance::ItemDataManager()) {
        items->LoadDailyGiftFromCSV(gid, *this);
        tipType = items->GetResourceTipType(item);
    }
    const GiftData* gift = Progress();
    const int32_t day = gid % 1000;
    const int32_t step = gift ? gift->step : 0;
    // With step 5 and used 4, day 5 is open; with used 5 it is taken. Earlier days count as taken
    // either way, and day 6 is locked. Without saved progress the step is 0, so days from 1 up are
    // locked.
    const bool waiting = gift && gift->used < gift->step;
    if (day > step) useStep = kLocked;
    else if (day == step) useStep = waiting ? kOpen : kTaken;
    else useStep = kTaken;
    SetColor();
}

void GiftParam::SetColor() {
    auto* back = Owner()->GetComponent<engine::Image>();
    const glm::vec4 blockC = useStep == kLocked ? lockC : useStep == kOpen ? openC : usedC;
    if (back) back->color = blockC;
    if (itemImg) itemImg->color = useStep == kTaken ? useImgC : glm::vec4(1.0f);
    if (newTag) newTag->SetActive(useStep == kOpen);
    if (tip && useStep == kLocked) tip->resourceType = tipType;
}

void GiftParam::GetItem() {
    if (useStep == kLocked) {
        if (tip) tip->ShowTips();
        return;
    }
    if (useStep != kOpen) return;
    CalendarPanel* panel = calendar.Get();
    if (GameInstance::IsOffline()) {
        if (ItemDataManager* items = GameInstance::ItemDataManager()) items->UseDailyGift(item, num);
        Server_DailyStamp();
        return;
    }
    if (!panel) return;
    // The reply handler finds the block by this index, so it is set before the request goes out.
    panel->selectedBlockIdx = id % 1000 - 1;
    panel->Server_DailyGift();
}

void GiftParam::Server_DailyStamp() {
    useStep = kTaken;
    SetColor();
}
