// The avatar page's representative button and the answer of "avatar-change".
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/WhileAlive.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/UIManager.h"

// The request carries an avatar id in 16 bits.
bool PlayerInfoPanel::OwnsAvatar(int32_t id) {
    UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    // Ids 1 to 65535 pass the range test; 65536 would turn into 0 in the cast to uint16_t, so it
    // is refused here, before ChangeMainAvatar sends it.
    return user && id > 0 && id <= std::numeric_limits<uint16_t>::max() && user->FindAvatar(id, avatar) && avatar;
}

void PlayerInfoPanel::ChangeMainAvatar() {
    if (!OwnsAvatar(curId)) {
        DebugUtil::LogErrorFormat("PlayerInfoPanel: avatar {0} is not owned; the representative stays", curId);
        return;
    }
    if (GameInstance::IsOffline()) {
        ApplyMainAvatar(curId);
        return;
    }
    // Locked before sending, so a second press cannot send another request; each path through
    // Server_OnAvatarChange makes the button usable again.
    SetRepresetnButtonLock();
    WWWPacketRequester::AvatarChange(static_cast<uint16_t>(curId),
        engine::WhileAlive(this, &PlayerInfoPanel::Server_OnAvatarChange));
}

void PlayerInfoPanel::Server_OnAvatarChange(const std::string& text) {
    const std::optional<WWWPacketAvatarChangeRes> answer = ReadOnlineAnswer<WWWPacketAvatarChangeRes>(text, false);
    // A failed answer leaves the representative; the button can be pressed again.
    if (!answer) return SetRepresentButton(true);
    // The answered id, not the requested one, is applied, so it must pass the same ownership test.
    if (!OwnsAvatar(answer->avatarId)) {
        DebugUtil::LogErrorFormat("PlayerInfoPanel: avatar-change answered avatar {0}, which is not owned",
                                  answer->avatarId);
        return SetRepresentButton(true);
    }
    ApplyMainAvatar(answer->avatarId);
}

void PlayerInfoPanel::ApplyMainAvatar(int32_t avatarId) {
    // The face is stored first because ResetRepresentButtons reads it back from the user data.
    if (UserDataManager* user = GameInstance::UserDataManager()) user->SetFace(avatarId);
    if (UIManager* hub = UIManager::instance.Get()) hub->ResetPlayerFace();
    ResetRepresentButtons();
    // The page may show another avatar by the time the answer arrives: if 5 was requested and 8 is
    // on show, 5 becomes the face and the button for 8 is only unlocked.
    if (avatarId == curId) SetMainPlayerChanged();
    else SetRepresentButton(true);
}
