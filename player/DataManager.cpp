#include "player/DataManager.h"

#include <memory>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/content/JsonHelper.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "engine/files/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "player/ItemDataManager.h"
#include "player/PrefsSave.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"

namespace {

constexpr int32_t kDebugLastClearZone = 991;
constexpr int32_t kDebugResetPresses = 3;

// The highest cleared adventure zone (weekly zones aside) of the player file; 0 for none.
int32_t LastClearedAdventureZone(const ::UserDataManager& user)
{
    int32_t last = 0;
    user.zoneClearStars.IterateKeyValue([&](const int32_t& zoneId, const int8_t& starNum) {
        if (starNum > 2 && zoneId < GameDefine::BASE_WEEK_ADVENTURE * 100 && zoneId > last) last = zoneId;
    });
    return last;
}

// Offline the player file is written before the settings store, and either may be lost
// on its own: a clear the file shows stands even when the store lost it, so a returning
// player never plays the tutorial (nor gets its grants) again.
void RestoreLastClearFromPlayerFile(DataManager& data)
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int32_t cleared = user ? LastClearedAdventureZone(*user) : 0;
    if (cleared <= data.LastClearZone()) return;
    DebugUtil::LogWarningFormat("DataManager: the settings store lost the last cleared zone ({0}); the player file "
                                "shows {1}", data.LastClearZone(), cleared);
    data.SetLastClearZone(cleared);
}

}  // namespace

DataManager::DataManager() = default;

void DataManager::Init()
{
    GameUtil::MakeSeed();
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->InitUserData();
    if (GameInstance::IsOffline()) {
        lastClearZone = PrefsSave::GetInt(SaveKey::LAST_CLEAR_ZONE);
        RestoreLastClearFromPlayerFile(*this);
    }
    if (debugMode && lastClearZone == 0) SetLastClearZone(kDebugLastClearZone);
    InitialData();
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->Start();
    selectedBattleItems = PrefsSave::GetIntArray("selectedBattleItems");
    if (selectedBattleItems.empty()) selectedBattleItems = {31, 32, 33};
    showDamage = PrefsSave::GetBool("showDamage", true);
}

void DataManager::InitialData()
{
    if (::ItemDataManager* items = GameInstance::ItemDataManager()) items->LoadItemData();
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->LoadZoneData();
    if (::TimeManager* time = GameInstance::TimeManager()) time->Init();
    InitSpecParams();
}

void DataManager::InitSpecParams()
{
    // A missing or broken table is logged by the loader; the rows stay as they were.
    std::unique_ptr<SpecParams> loaded = JsonHelper::LoadJsonFile<SpecParams>("tables/spec_table");
    if (loaded) specs = std::move(*loaded);
}

void DataManager::SetAccount(std::string_view value)
{
    account = value;
    PrefsSave::SetString(SaveKey::ACCOUNT, account);
}

void DataManager::SetPassword(std::string_view value)
{
    password = value;
    StorePassword(password);
}

void DataManager::StorePassword(std::string_view value)
{
    // The store names the credential in its own error line; the value is never logged.
    if (!engine::CredentialStore::Write(PasswordCredential, value)) {
        DebugUtil::LogError("DataManager: the account password could not be kept for the next start");
    }
}

void DataManager::SetLocalAccount()
{
    account = PrefsSave::GetString(SaveKey::ACCOUNT);
    mailAddress = PrefsSave::GetString(SaveKey::MAILADDRESS);
    std::optional<std::string> stored = engine::CredentialStore::Read(PasswordCredential);
    std::optional<std::string> legacy = TakeLegacyPassword(stored.has_value());
    password = stored ? *stored : legacy.value_or("");
}

std::optional<std::string> DataManager::TakeLegacyPassword(bool credentialStored)
{
    if (!PrefsSave::HasKey(SaveKey::PASSWORD)) return std::nullopt;
    std::string legacy = PrefsSave::GetString(SaveKey::PASSWORD);
    // With the password already protected, or nothing worth keeping, a copy in the
    // clear only goes.
    if (credentialStored || legacy.empty()) {
        PrefsSave::DeleteKey(SaveKey::PASSWORD);
        engine::Prefs::Save();
        return std::nullopt;
    }
    if (!engine::CredentialStore::Write(PasswordCredential, legacy)) {
        // Deleting now would lose the account; the next start tries again.
        DebugUtil::LogError("DataManager: the old stored password could not be moved; kept where it was");
        return legacy;
    }
    PrefsSave::DeleteKey(SaveKey::PASSWORD);
    engine::Prefs::Save();
    DebugUtil::Log("DataManager: the stored password moved to the credential store");
    return legacy;
}

void DataManager::SetAccount(std::string_view newAccount, std::string_view newPassword)
{
    SetAccount(newAccount);
    SetPassword(newPassword);
    PrefsSave::SetString(SaveKey::MAILADDRESS, mailAddress);
}

int32_t DataManager::GetTimeNowUt() const
{
    return static_cast<int32_t>(static_cast<int64_t>(CommonUtil::NowUt()) + offsetTime);
}

void DataManager::SetServerTime(int32_t serverUt)
{
    offsetTime = static_cast<int32_t>(static_cast<int64_t>(serverUt) - CommonUtil::NowUt());
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->ResetUserData();
}

void DataManager::SetIsDebugMode(bool value)
{
    debugMode = value;
    PrefsSave::SetBool(SaveKey::DEBUG_MODE, debugMode);
}

void DataManager::ToogleDebugMode() { SetIsDebugMode(!debugMode); }

void DataManager::DebugReset()
{
    ++testLock;
    if (testLock < kDebugResetPresses) return;
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    engine::CredentialStore::Delete(PasswordCredential);
    password.clear();
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->ResetUserData();
    DebugUtil::Log("Remove All Data! Restart Application.");
    engine::Device::Quit();
}
