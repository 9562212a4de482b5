#include <string>
#include <utility>

#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "ui/MessagePanel.h"

namespace {

std::string Text(int32_t id)
{
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

int32_t BuyResultText(TokenType type)
{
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

int32_t GetResultText(TokenType type)
{
    switch (type) {
    case TokenType::GOLD: return 1010701;
    case TokenType::GEM: return 1010702;
    case TokenType::MAGIC_STONE: return 1010704;
    default: return 0;
    }
}

int32_t UnitNoticeText(int32_t kind)
{
    switch (kind) {
    case 0: return 1010795;
    case 9: return 1010793;
    case 10: return 1010792;
    case 11: return 1010794;
    case 90: return 1010791;
    default: return 0;
    }
}

}  // namespace

void MessagePanel::ShowMessagePanel(State state)
{
    curState = state;
    isConfirm = false;
    curResult = Result::None;
}

void MessagePanel::ShowBuyResult(TokenType type, int32_t value)
{
    curResult = Result::Buy;
    resultToken = type;
    curNumber = value;
    const int32_t id = BuyResultText(type);
    if (type == TokenType::STAMINA) msgText = Text(id);
    else if (id != 0) msgText = DebugUtil::Format(Text(id), value);
}

void MessagePanel::ShowGetResult(TokenType type, int32_t value)
{
    curResult = Result::Get;
    resultToken = type;
    curNumber = value;
    const int32_t id = GetResultText(type);
    if (id != 0) msgText = DebugUtil::Format(Text(id), value);
}

void MessagePanel::ShowAddItemNotice(std::string_view name, int32_t amount)
{
    curResult = Result::AddItem;
    curNumber = amount;
    msgText = DebugUtil::Format(Text(1010761), name, amount);
}

void MessagePanel::ShowAddUnitNotice(std::string_view name, int32_t kind)
{
    curResult = Result::AddUnit;
    curNumber = kind;
    const int32_t id = UnitNoticeText(kind);
    if (kind == 10) msgText = DebugUtil::Format(Text(id), name);
    else if (id != 0) msgText = Text(id);
}
