#include "ui/UIManager.h"

#include <string>

#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "player/UserDataManager.h"

void UIManager::Awake() {
    if (!instance) instance = this;
    if (uType != UseType::Lobby) return;
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartLobbyCheck();
}

void UIManager::Start() {
    if (uType != UseType::Lobby) return;
    ::TimeManager* time = GameInstance::TimeManager();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (time && user) time->InitStaminaParam(user->StaminaUt());
}

void UIManager::UpdateUserNameLevel(std::string_view uName) {
    if (!userNameT) return;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int level = user ? user->UserLevel() : 1;
    userNameT->SetText("Lv." + std::to_string(level) + " " + std::string(uName.empty() ? "UnknownUser" : uName));
}
