#include "ui/UIManager.h"

#include <string>

#include "core/GameInstance.h"
#include "player/UserDataManager.h"

void UIManager::Awake() {
    if (!instance) instance = this;
}

void UIManager::UpdateUserNameLevel(std::string_view uName) {
    if (!userNameT) return;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int level = user ? user->UserLevel() : 1;
    userNameT->SetText("Lv." + std::to_string(level) + " " + std::string(uName.empty() ? "UnknownUser" : uName));
}
