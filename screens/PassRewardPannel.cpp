/*
 * Fills a popup from one shop row and shows it. SetPannel looks the row up, has Init measure the
 * card layout on the first opening, then lets ShowRewards place the group and fill the cards
 * before the object becomes active. GetReward just hides the popup; it grants nothing.
 */
#include "screens/PassRewardPannel.h"

#include <algorithm>
#include <string>

#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "engine/object/SceneObject.h"
#include "player/StageRewardParams.h"
#include "screens/ShopPassControl.h"
#include "ui/InfoPanelParts.h"

namespace {

std::string PassName(int32_t shopId) {
    if (shopId == ShopPassControl::kMagicPass) return infopanel::Text(1020026);
    if (shopId == ShopPassControl::kGardenPass) return infopanel::Text(1020025);
    return std::string();
}

}  // namespace

void PassRewardPannel::SetPannel(int32_t shopId) {
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops && shops->Contain(shopId) ? shops->GetContent(shopId) : nullptr;
    // An unknown id changes nothing: the popup keeps its contents and stays shown or hidden as it
    // was.
    if (!row) {
        DebugUtil::LogErrorFormat("PassRewardPannel: no shop row {0}", shopId);
        return;
    }
    curShop = *row;
    // Must come before ShowRewards, which reads the position and step measured here.
    if (!isLoaded) Init();
    // Every opening: the popup serves both passes.
    if (subjectT) subjectT->SetText(DebugUtil::Format(infopanel::Text(1020028), PassName(shopId)));
    ShowRewards(*row);
    Owner()->SetActive(true);
}

void PassRewardPannel::Init() {
    isLoaded = true;
    if (getT) getT->SetText(infopanel::Text(1020027));
    engine::SceneObject* first = !rewards.empty() && rewards[0] ? rewards[0]->Owner() : nullptr;
    engine::SceneObject* second = rewards.size() > 1 && rewards[1] ? rewards[1]->Owner() : nullptr;
    infopanel::MeasureRow(first, second, {rewardGroup, ogPos, bStep});
}

void PassRewardPannel::ShowRewards(const ShopContent& row) {
    // Goods and amounts pair by index, so 3 ids with 2 amounts give 2 cards and a log line.
    const size_t entries = std::min(row.buyIds.size(), row.buyNums.size());
    if (entries != row.buyIds.size()) DebugUtil::LogErrorFormat("Shop {0}: goods and amounts do not pair", row.id);
    if (rewardGroup) {
        // With cards at −200, 0 and 200, bStep is 100: two cards move the group 100 to the right,
        // which centres them on 0. Counting from ogPos keeps repeated openings from adding up.
        const float shift = entries == 2 ? bStep : 0.0f;
        rewardGroup->SetPosition(ogPos + glm::vec3(shift, 0.0f, 0.0f));
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        TreasureParam* card = rewards[i].Get();
        if (!card) continue;
        const bool shown = i < entries;
        card->Owner()->SetActive(shown);
        if (!shown) continue;
        StageRewardParams line;
        line.rewardType = RewardType::Token;
        line.bonusId = row.buyIds[i];
        line.bonusNum = row.buyNums[i];
        card->InitTreasureButton(line, nullptr);
    }
}

void PassRewardPannel::GetReward() { Owner()->SetActive(false); }
