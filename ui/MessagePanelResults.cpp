// Openers built for one caller each: grant and purchase results, the shop's question,
// the roulette prize, equipment, mail and the first-time guides.
#include <string>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/EquipPanel.h"
#include "screens/PostCard.h"
#include "screens/RoulettePanel.h"
#include "screens/ShopPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// Shows the outcome of purchases, grants, roulette spins and trades, and asks before buying,
// equipping or deleting mail. Small lookups turn a token, unit kind or prize into a text id, with
// 0 meaning there is no special text. Openers call OpenMessageLayout first, directly or through a
// sibling, then write the notice and buttons. The result openers also record what they showed in
// curResult and curNumber. Questions store a confirm and a cancel method, which later reach the
// shop or equipment panel through the UIManager, or the mail card through curPost.
int32_t BuyResultText(TokenType type) {
    switch (type) {
    case TokenType::GOLD: return 1010631;
    case TokenType::GEM: return 1010632;
    case TokenType::TIME_STONE: return 1010633;
    case TokenType::MAGIC_STONE: return 1010634;
    case TokenType::STAMINA: return 1010635;
    case TokenType::PLANT_BAG: return 1010636;
    case TokenType::ELEMENT: return 1010638;
    default: return 0;
    }
}

// Covers fewer tokens than BuyResultText: TIME_STONE, for one, has a purchase text but gives 0
// here.
int32_t GetResultText(TokenType type) {
    switch (type) {
    case TokenType::GOLD: return 1010701;
    case TokenType::GEM: return 1010702;
    case TokenType::MAGIC_STONE: return 1010704;
    default: return 0;
    }
}

// The text of kind 10 takes the unit's name, the others stand alone; ShowAddUnitNotice relies on
// that split.
int32_t UnitNoticeText(int32_t kind) {
    switch (kind) {
    case 0: return 1010795;
    case 9: return 1010793;
    case 10: return 1010792;
    case 11: return 1010794;
    case 90: return 1010791;
    default: return 0;
    }
}

int32_t RoulettePrizeText(int32_t item) {
    if (item == 11 || item == 12) return 1030200;
    if (item == 43) return 1030201;
    // Items 51 to 57 have consecutive texts, so 53 gives 1030204 + 2 = 1030206 and 57 gives
    // 1030210. The texts must stay in item order.
    if (item >= 51 && item <= 57) return 1030204 + (item - 51);
    return 0;
}

// The shop row whose price is calculated when asked, not read from payNum.
constexpr int32_t kPlantBagRow = 10003;
// For this shop type buyIds hold equipment ids, which are looked up in another table than item
// names.
constexpr int8_t kEquipShopType = 4;

// A missing table or row gives an empty name, so the purchase question can still be written.
std::string EquipName(int32_t equipId) {
    const EquipContents* equips = ContentsManager::Equips();
    const EquipContent* row = equips ? equips->GetContent(equipId) : nullptr;
    return row ? PopupText(row->nameId) : std::string();
}

UIManager* Hub() { return UIManager::instance.Get(); }

}  // namespace

void MessagePanel::ShowBuyResult(TokenType type, int32_t value) {
    OpenMessageLayout();
    curResult = Result::Buy;
    resultToken = type;
    curNumber = value;
    ShowButtons(false, 0, 0);
    const int32_t id = BuyResultText(type);
    // The stamina text is shown as it stands, without the value. A token without a text writes no
    // notice, though its result is recorded and its buttons are set.
    if (type == TokenType::STAMINA) {
        SetNotice(PopupText(id));
    } else if (id != 0) {
        SetNotice(DebugUtil::Format(PopupText(id), value));
    }
}

void MessagePanel::ShowGetResult(TokenType type, int32_t value) {
    OpenMessageLayout();
    curResult = Result::Get;
    resultToken = type;
    curNumber = value;
    const int32_t id = GetResultText(type);
    // Unlike ShowBuyResult, this leaves before the buttons are set when the token has no text. The
    // result fields above already hold the new grant.
    if (id == 0) return;
    ShowButtons(false, 0, 0);
    SetNotice(DebugUtil::Format(PopupText(id), value));
}

void MessagePanel::ShowAddItemNotice(std::string_view nm, int32_t var) {
    OpenMessageLayout();
    curResult = Result::AddItem;
    curNumber = var;
    SetNotice(DebugUtil::Format(PopupText(1010761), nm, var));
    ShowButtons(false, 0, 0);
}

void MessagePanel::ShowAddUnitNotice(std::string_view nm, int32_t type) {
    OpenMessageLayout();
    curResult = Result::AddUnit;
    curNumber = type;
    const int32_t id = UnitNoticeText(type);
    // Kind 10 is the one that puts nm in its text. An unknown kind writes no notice but still gets
    // its buttons.
    if (type == 10) {
        SetNotice(DebugUtil::Format(PopupText(id), nm));
    } else if (id != 0) {
        SetNotice(PopupText(id));
    }
    ShowButtons(false, 0, 0);
}

void MessagePanel::ShowConfirmBuyAction(const ShopContent& content) {
    OpenMessageLayout();
    // A row with empty lists counts as goods 0 and number 0 instead of reading past the end.
    const int32_t goodsId = content.buyIds.empty() ? 0 : content.buyIds[0];
    const int32_t goodsNum = content.buyNums.empty() ? 0 : content.buyNums[0];
    const std::string goods = content.type == kEquipShopType ? EquipName(goodsId) : ItemNameText(goodsId);
    const std::string price = ItemNameText(content.payId);
    // Tested first, because this row's price comes from CalPlantBagPay and payNum would show
    // another figure. A row with two or more goods then names just its price, since a single name
    // and number could not describe it; the rest show goods, number and price.
    if (content.id == kPlantBagRow) {
        SetNotice(DebugUtil::Format(PopupText(1030102), goods, goodsNum, price, GameUtil::CalPlantBagPay()));
    } else if (content.buyIds.size() > 1) {
        SetNotice(DebugUtil::Format(PopupText(1030101), price, content.payNum));
    } else {
        SetNotice(DebugUtil::Format(PopupText(1030100), goods, goodsNum, price, content.payNum));
    }
    ShowButtons(true, 0, 0);
    confirmAction = &MessagePanel::ConfirmBuyAction;
    // Cancelling has its own method because the shop must hear of it, which HideMessagePanel alone
    // is not told to do here.
    cancelAction = &MessagePanel::CancleBuyAction;
}

void MessagePanel::ShowRouletteResult(int32_t item, int32_t num, RoulettePanel* roulette) {
    OpenMessageLayout();
    curRoulette = roulette;
    ShowButtons(false, 0, 0);
    const int32_t id = RoulettePrizeText(item);
    // Item 53 with num 5 uses text 1030206 with just the 5, as that text belongs to the prize. An
    // item without its own text, such as 60, uses 1030202 with its name and the number.
    if (id != 0) {
        SetNotice(DebugUtil::Format(PopupText(id), num));
    } else {
        SetNotice(DebugUtil::Format(PopupText(1030202), ItemNameText(item), num));
    }
}

void MessagePanel::ShowEquipMessage(std::string_view desc, bool isEquip) {
    OpenMessageLayout();
    SetNotice(std::string(desc));
    ShowButtons(true, isEquip ? 1003 : 1004, 1002);
    // Confirm and cancel must be chosen as a pair: each handler passes its own fixed flag to the
    // equipment panel.
    confirmAction = isEquip ? &MessagePanel::ConfirmEquipItem : &MessagePanel::ConfirmUnequipItem;
    cancelAction = isEquip ? &MessagePanel::CancelEquipItem : &MessagePanel::CancelUnequipItem;
    // Stays set while the question is open; each of the four handlers clears it.
    isMatchCancel = true;
}

void MessagePanel::ShowPostDeleteNotice(PostCard* card) {
    OpenMessageLayout();
    // Held until the answer, when ConfirmDeletePost looks the card up again.
    curPost = card;
    SetNotice(PopupText(1010801));
    ShowButtons(true, 0, 0);
    confirmAction = &MessagePanel::ConfirmDeletePost;
    cancelAction = &MessagePanel::HideMessagePanel;
}

void MessagePanel::ShowFirstGuideMessagePanel(FirstCheck type, int32_t unitId, std::string_view add) {
    OpenMessageLayout();
    int32_t text = 0;
    switch (type) {
    case FirstCheck::GuideParty: text = 1010503; break;
    case FirstCheck::GuideInfo: text = 1010508; break;
    case FirstCheck::FirstUpgrade: text = 1010516; break;
    case FirstCheck::GuideCraft: text = 1010507; break;
    case FirstCheck::FirstGarden: text = 1010519; break;
    default: break;
    }
    if (text != 0) {
        // These two texts have a place for another text, which is looked up and filled in; the
        // other guides are shown as they stand.
        if (type == FirstCheck::GuideParty) {
            SetNotice(DebugUtil::Format(PopupText(text), PopupText(1000022)));
        } else if (type == FirstCheck::GuideCraft) {
            SetNotice(DebugUtil::Format(PopupText(text), PopupText(500074)));
        } else {
            SetNotice(PopupText(text));
        }
        ShowSpriteButtons(false, 0);
    }
    // Done for every type: a type without a guide text still gets the face and the caption, but no
    // notice or buttons.
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    SetFace(items ? items->LoadUnitIcon(unitId) : engine::Sprite{}, std::string(add));
}

// Hides the popup first, so a message the purchase opens in it is not closed again. The shop is a
// component on the hub's shopPanel object; if any link is missing, the popup closes and nothing is
// bought.
void MessagePanel::ConfirmBuyAction() {
    Owner()->SetActive(false);
    UIManager* hub = Hub();
    ShopPanel* shop = hub && hub->shopPanel ? hub->shopPanel->GetComponent<ShopPanel>() : nullptr;
    if (shop) shop->RunBuyAction();
}

// The shop is told before the popup hides, the reverse of the confirm order.
void MessagePanel::CancleBuyAction() {
    UIManager* hub = Hub();
    ShopPanel* shop = hub && hub->shopPanel ? hub->shopPanel->GetComponent<ShopPanel>() : nullptr;
    if (shop) shop->CancleShopButton();
    HideMessagePanel();
}

void MessagePanel::ConfirmEquipItem() {
    Owner()->SetActive(false);
    // Cleared before RunEquip, so whatever that starts no longer sees an open equipment question.
    isMatchCancel = false;
    UIManager* hub = Hub();
    if (hub && hub->equipPanel) hub->equipPanel->RunEquip(true);
}

void MessagePanel::ConfirmUnequipItem() {
    Owner()->SetActive(false);
    isMatchCancel = false;
    UIManager* hub = Hub();
    if (hub && hub->equipPanel) hub->equipPanel->RunEquip(false);
}

void MessagePanel::CancelEquipItem() {
    isMatchCancel = false;
    HideMessagePanel();
    UIManager* hub = Hub();
    // The flag runs opposite to RunEquip's: RunEquip(true) equips, while ResetSelected(false)
    // belongs to a cancelled equip and ResetSelected(true) to a cancelled unequip.
    if (hub && hub->equipPanel) hub->equipPanel->ResetSelected(false);
}

void MessagePanel::CancelUnequipItem() {
    isMatchCancel = false;
    HideMessagePanel();
    UIManager* hub = Hub();
    if (hub && hub->equipPanel) hub->equipPanel->ResetSelected(true);
}

void MessagePanel::ConfirmDeletePost() {
    Owner()->SetActive(false);
    // The card may be gone by the time the player answers; then the popup simply closes.
    if (PostCard* card = curPost.Get()) card->UsePostItem();
}

void MessagePanel::ShowDirectMessage(int32_t txtId) {
    OpenMessageLayout();
    SetNotice(PopupText(txtId));
    ShowButtons(false, 0, 0);
}

void MessagePanel::ShowChangeRepreset(std::string_view nm) {
    OpenMessageLayout();
    SetNotice(DebugUtil::Format(PopupText(1010751), nm));
    ShowButtons(false, 0, 0);
}

void MessagePanel::ShowTradeNotice(int32_t g) {
    OpenMessageLayout();
    // An amount of 0 selects a text without a number.
    SetNotice(g != 0 ? DebugUtil::Format(PopupText(1010782), g) : PopupText(1010781));
    ShowButtons(false, 0, 0);
}

void MessagePanel::ShowStartMissionMessagePanel(int32_t txtId, int32_t first, int32_t second) {
    // Widening first to 64 bits loses nothing and keeps one set of rules for both openers.
    ShowStartMissionMessagePanelLong(txtId, first, second);
}

void MessagePanel::ShowStartMissionMessagePanelLong(int32_t txtId, int64_t first, int32_t second) {
    OpenMessageLayout();
    const std::string text = PopupText(txtId);
    // A positive second fills both places, even when first is 0. Otherwise a positive first is
    // filled in alone, and with neither the text is shown unformatted: (500, 0) passes just 500,
    // (0, 3) passes 0 and 3.
    if (second > 0) {
        SetNotice(DebugUtil::Format(text, first, second));
    } else {
        SetNotice(first > 0 ? DebugUtil::Format(text, first) : text);
    }
    ShowButtons(false, 0, 0);
}
