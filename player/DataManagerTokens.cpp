/*
 * Checks, spends and refills the player's currencies, and takes over the totals the server
 * reports. CheckUserToken just compares, while CheckGem also spends the gems offline, so GetGold
 * and BuyMagicStone call it before they credit anything. Server answers come through
 * Server_AddTokens and Server_OnCoupon, which refuse to run offline and set totals rather than add
 * to them. ApplyToken does this for one token and reports the difference, which is meant for the
 * popup. Result popups come after the balance is written.
 */
#include <limits>
#include <optional>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameDefine.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "player/DataManager.h"
#include "player/DataManagerPopups.h"
#include "player/UserDataManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"

using datamanager::AddCount;
using State = MessagePanel::State;

namespace {

void PlayClearSound()
{
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClearSound();
}

// A 32-bit counter's new total from an answer; none (logged) when it does not fit.
std::optional<int32_t> Total32(TokenType type, int64_t num, int64_t min, int64_t max)
{
    // The range is tested before the cast, which would otherwise cut a larger total down to a
    // wrong 32-bit number.
    if (num >= min && num <= max) return static_cast<int32_t>(num);
    DebugUtil::LogErrorFormat("token {0}: total {1} out of range, kept", static_cast<int32_t>(type), num);
    return std::nullopt;
}

// handled is true for a known token even when its total was -1 or was refused; the difference is
// then 0.
struct Applied {
    bool handled = false;
    int64_t difference = 0;
};

// Has to agree with the switch in ApplyToken: a type missing here is turned away before that
// switch is reached.
bool IsTotalType(TokenType type)
{
    switch (type) {
    case TokenType::GOLD:
    case TokenType::ELEMENT:
    case TokenType::GEM:
    case TokenType::MAGIC_STONE:
    case TokenType::TIME_STONE:
    case TokenType::PLANT_BAG:
    case TokenType::STAMINA: return true;
    default: return false;
    }
}

// Applies one new total; -1 leaves the counter (and the stamina timer) as it is.
Applied ApplyToken(UserDataManager& user, const TokenData& token)
{
    const TokenType type = static_cast<TokenType>(token.type);
    if (!IsTotalType(type)) return {};
    if (token.num == -1) return {true, 0};
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Shared by the 32-bit counters. The old value is read by the caller before the setter runs,
    // so the difference is the real change: 100 gems and a total of 130 give 30. A refused total
    // leaves the counter alone and gives 0.
    auto set32 = [&](int32_t old, void (UserDataManager::*setter)(int32_t), int64_t min, int64_t max) {
        std::optional<int32_t> total = Total32(type, token.num, min, max);
        if (!total) return Applied{true, 0};
        (user.*setter)(*total);
        return Applied{true, static_cast<int64_t>(*total) - old};
    };
    switch (type) {
    case TokenType::GOLD: {
        const int64_t old = user.Gold();
        // Gold is 64 bits wide, so its total is taken as it is, without the range test.
        user.SetGold(token.num);
        return {true, token.num - old};
    }
    case TokenType::ELEMENT: return set32(user.Element(), &UserDataManager::SetElement, lo, hi);
    case TokenType::GEM: return set32(user.Gem(), &UserDataManager::SetGem, lo, hi);
    case TokenType::MAGIC_STONE: return set32(user.MagicStone(), &UserDataManager::SetMagicStone, lo, hi);
    case TokenType::TIME_STONE: return set32(user.TimeStone(), &UserDataManager::SetTimeStone, lo, hi);
    case TokenType::PLANT_BAG:
        // Past the bag's cap a total would only make buttons nobody can fill.
        return set32(user.UnitBagSize(), &UserDataManager::SetUnitBagSize, std::numeric_limits<int16_t>::min(),
                     GameDefine::MAX_PLANT_BAG_SIZE);
    case TokenType::STAMINA: {
        // The difference is dropped, so stamina reports 0 to the popup. A total of -1 has already
        // returned above and does not reach the timer reset.
        set32(user.Stamina(), &UserDataManager::SetStamina, lo, hi);
        user.SetStaminaUt(0);
        if (TimeManager* time = GameInstance::TimeManager()) time->InitStaminaParam(0);
        return {true, 0};
    }
    default: return {};
    }
}

}  // namespace

// Asks without spending; holding exactly num is enough. feed decides whether a shortage opens its
// popup, and a token without a case here is refused with no popup.
bool DataManager::CheckUserToken(TokenType token, int32_t num, bool feed)
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return false;
    int64_t held = 0;
    State refusal = State::Close;
    switch (token) {
    case TokenType::GOLD: held = user->Gold(); refusal = State::NotEnoughGold; break;
    case TokenType::ELEMENT: held = user->Element(); refusal = State::NotEnoughEarthElement; break;
    case TokenType::GEM: held = user->Gem(); refusal = State::NotEnoughGem; break;
    case TokenType::MAGIC_STONE: held = user->MagicStone(); refusal = State::NotEnoughMStone; break;
    case TokenType::MAGIC_CHIP: held = user->MagicChip(); refusal = State::NotEnoughChip; break;
    case TokenType::TIME_STONE: held = user->TimeStone(); refusal = State::NotEnoughTimeStone; break;
    default: return false;
    }
    if (held >= num) return true;
    if (feed) datamanager::ShowState(refusal);
    return false;
}

// Offline a successful check also spends the gems, so it must run once per purchase: 50 gems and a
// ge of 30 leave 20. Online the count is compared and left as it is.
bool DataManager::CheckGem(int32_t ge)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return false;
    if (user->Gem() < ge) {
        UIManager* hub = datamanager::Hub();
        // The shortage popup is limited to the lobby; elsewhere the false result is the one sign
        // of a refusal.
        if (hub && hub->uType == UIManager::UseType::Lobby) datamanager::ShowState(State::NotEnoughGem);
        return false;
    }
    if (GameInstance::IsOffline()) {
        // Widened before the minus sign, since the lowest 32-bit value has no positive counterpart
        // in 32 bits.
        user->SetGem(AddCount(user->Gem(), -static_cast<int64_t>(ge)));
        datamanager::UpdateResourceItem();
    }
    return true;
}

void DataManager::GetGem(int32_t, int32_t buyN)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    user->SetGem(AddCount(user->Gem(), buyN));
    datamanager::ShowBuyResult(TokenType::GEM, buyN);
    datamanager::UpdateBuyResult();
}

void DataManager::GetGold(int32_t payN, int32_t buyN)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // CheckGem takes the payment offline, so the gold may be added only after it has returned
    // true.
    if (!CheckGem(payN)) {
        datamanager::ShowState(State::BuyGem);
        return;
    }
    if (GameInstance::IsOffline()) {
        user->SetGold(user->Gold() + buyN);
        datamanager::ShowBuyResult(TokenType::GOLD, buyN);
    }
    datamanager::UpdateBuyResult();
}

void DataManager::BuyMagicStone(int32_t payN, int32_t buyN)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    if (!CheckGem(payN)) {
        datamanager::ShowState(State::BuyGem);
        return;
    }
    user->SetMagicStone(AddCount(user->MagicStone(), buyN));
    datamanager::ShowBuyResult(TokenType::MAGIC_STONE, buyN);
    datamanager::UpdateBuyResult();
}

void DataManager::FullChargeFuel(int32_t gem)
{
    if (!CheckUserToken(TokenType::GEM, gem, true)) return;
    LevelUpChargeFuel();
    datamanager::ShowState(State::RejectFullStamina);
    datamanager::UpdateBuyResult();
}

void DataManager::LevelUpChargeFuel()
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const int32_t cap = user->GetStaminaCap(0);
    // The stamina is set to the cap, not raised by it, so an amount above the cap is brought down
    // as well.
    user->SetStamina(cap);
    if (UIManager* hub = datamanager::Hub()) hub->UpdateSteminaAmount(cap, user->StaminaUt());
}

void DataManager::Server_AddTokens(const std::vector<TokenData>& tokens)
{
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "Server_AddTokens offline");
        return;
    }
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user || tokens.empty()) return;
    Applied last;
    // Tokens are applied in list order, so of two accepted totals for one type the later one
    // stands. last is used for a list of one; several tokens share a general message instead.
    for (const TokenData& token : tokens) last = ApplyToken(*user, token);
    if (tokens.size() == 1 && last.handled) {
        // The new total is what counts; the difference is only shown.
        datamanager::ShowBuyResult(static_cast<TokenType>(tokens[0].type), Rounding::SaturateToInt(last.difference));
    } else if (tokens.size() > 1) {
        datamanager::ShowState(State::GetVariousItems);
    }
    PlayClearSound();
}

bool DataManager::CheckIsValidSum(int32_t preNum, int32_t diff, int32_t sum)
{
    // A sum of 0 counts as no total sent and passes. The widened addition keeps 2147483647 + 1
    // from wrapping and matching a negative sum.
    if (sum == 0 || static_cast<int64_t>(preNum) + diff == sum) return true;
    DebugUtil::Assert(false, DebugUtil::Format("invalid sum: {0} + {1} is not {2}", preNum, diff, sum));
    return false;
}

void DataManager::Server_OnCoupon(const std::string& text)
{
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "Server_OnCoupon offline");
        return;
    }
    WWWPacketCouponRes packet = NetUtil::GetPacket<WWWPacketCouponRes>(text, false);
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!packet.IsValid() || !user) return;
    if (packet.gem == -1) {
        DebugUtil::Assert(false, "coupon answer without gems");
        return;
    }
    // Read before SetGem, because the popup shows the gain and not the total: 100 gems and an
    // answer of 150 show 50.
    const int32_t old = user->Gem();
    user->SetGem(packet.gem);
    datamanager::ShowGetResult(TokenType::GEM, AddCount(packet.gem, -static_cast<int64_t>(old)));
    datamanager::UpdateResourceItem();
}

void DataManager::SetFarmName(std::string_view nick)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "SetFarmName online");
        return;
    }
    if (!user) return;
    // A fixed tag is added to the name before it is stored, and the hub is then given the stored
    // form.
    user->SetNick(std::string(nick) + "#1234");
    if (UIManager* hub = datamanager::Hub()) hub->UpdateUserNameLevel(user->Nick());
}
