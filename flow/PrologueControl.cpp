/*
 * Decides on each visit to the prologue scene whether the player gets the tutorial guide or the
 * nickname box. The first online visit without an account sets isTutoMode and hands out the
 * plants; a later visit that finds the flag set clears it and asks for the name. The guide's
 * confirmation leads to the tutorial farm, and StartTuto leads on to the battle. The flag and the
 * play type live in the DataManager, which is how they carry over between visits.
 */
#include "flow/PrologueControl.h"

#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameDefine.h"
#include "engine/object/SceneObject.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/LoginManager.h"
#include "stage/ZoneManager.h"

void PrologueControl::Start() {
    ::DataManager* data = GameInstance::DataManager();
    if (data && !GameInstance::IsOffline() && !data->IsAccountCreated()) {
        if (data->CanIgnoreTuto()) {
            OpenNickInput();
        } else if (data->isTutoMode) {
            data->SetCurrentPlayType(ZonePlayType::None);
            data->isTutoMode = false;
            OpenNickInput();
        } else {
            data->isTutoMode = true;
            GiveStarterPlants(*data);
            // The callback may come after this component is gone, so it holds a Ref and tests it
            // instead of using a bare this.
            engine::Ref<PrologueControl> guide(this);
            if (msgPanel) {
                msgPanel->ShowTutoGuideMessagePannel(MessagePanel::State::StartTutorial, [guide] {
                    if (guide) guide->MoveTutoLobby();
                });
            }
        }
    }
    // The offline counterpart of the nickname step above; the block above requires online play, so
    // the two never both run.
    if (data && data->IsOfflineTutorialUnnamed()) {
        data->SetCurrentPlayType(ZonePlayType::None);
        OpenNickInput();
    }
    engine::Ref<PrologueControl> self(this);
    // onDel is a single class-wide slot: this assignment replaces the handler the title scene put
    // there.
    LoginManager::onDel = [self](int32_t type) {
        if (self) self->ShowRegisterMessage(type);
    };
}

void PrologueControl::GiveStarterPlants(::DataManager& data) {
    if (::UserDataManager* user = GameInstance::UserDataManager()) {
        for (int32_t unit : StarterUnits) {
            // A starter plant's id is its unit number times 100, so unit 1001 becomes plant
            // 100100. The fixed id makes a repeated call harmless, as a plant already owned is
            // skipped.
            const int64_t plant = static_cast<int64_t>(unit) * 100;
            if (!user->GetPlant(plant)) user->AddNewPlant(plant, unit, 1);
        }
    }
    data.SetTutoUnits({StarterUnits.begin(), StarterUnits.end()});
}

// Offline no prologue visit gives the starter plants and the battle is not in tutorial
// mode, so its deck panel reads the stored deck: the plants go into the first deck.
void PrologueControl::GiveOfflineStarterDeck(::DataManager& data) {
    GiveStarterPlants(data);
    ::UserDataManager* user = GameInstance::UserDataManager();
    // A player who already has decks keeps them untouched.
    if (!user || !user->deckSets.empty()) return;
    std::vector<int64_t> deck(GameDefine::DECK_SLOT_SIZE, 0);
    // Same ids as in GiveStarterPlants; slots past the starter units stay 0, and the second bound
    // covers a deck with fewer slots than units.
    for (size_t i = 0; i < StarterUnits.size() && i < deck.size(); ++i) deck[i] = static_cast<int64_t>(StarterUnits[i]) * 100;
    // The empty decks come first, so that there is a deck 0 for SetDeck to fill.
    user->AddEmptyDecks(GameDefine::DEFAULT_DECK_COUNT);
    user->SetDeck(0, std::move(deck));
}

void PrologueControl::OpenNickInput() {
    if (!msgPanel) return;
    msgPanel->Owner()->SetActive(true);
    msgPanel->ShowInputMessagePanel(MessagePanel::InputType::Nick);
}

void PrologueControl::MoveTutoLobby() {
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones ? zones->GetContent(TutoFarmZone) : nullptr;
    // Without the tutorial farm's row the lobby still opens, on no zone scene.
    LoadingSceneManager::LoadScene("Lobby", row ? row->scene : std::string());
}

void PrologueControl::ShowRegisterMessage(int type) {
    // Other types are ignored here; a failed login is shown inside the open box.
    if (type == LoginManager::FailLogin && msgPanel) msgPanel->SetLoginError();
}

void PrologueControl::StartTuto() {
    ::DataManager* data = GameInstance::DataManager();
    if (!data || data->CanIgnoreTuto()) return;
    if (GameInstance::IsOffline()) GiveOfflineStarterDeck(*data);
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartBattleCheck();
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->MakeZoneDropCap(TutoBattleZone, 0, &tutoDropCap);
    // The play type and drop caps are set before the scene change, as "Main" is opened with them
    // in place.
    data->SetCurrentPlayType(ZonePlayType::Adventure);
    LoadingSceneManager::LoadScene("Main", "tuto");
}
