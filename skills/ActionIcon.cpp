/*
 * Picks an emotion sprite by kind or at random and shows it on the `action` renderer, either for a
 * fixed time through the `OnceIcon` routine or until something hides it. `InitLoad` must run
 * before the first show, because it records the scale that each show restores; `ShowActionIcon`
 * with a kind runs it itself if `Awake` has not. The `once` flag remembers which way the last icon
 * was asked for.
 */
#include "skills/ActionIcon.h"

#include <array>
#include <string>

#include <fmt/core.h>

#include "core/GameInstance.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"

namespace {

// Indexed by the number of `ActionList`, so order and count must match the enum: `Stun` is 17 and
// finds "stun". The empty first entry stands for `None`.
constexpr std::array<std::string_view, 19> kSpriteNames = {
    "",        "avoid",  "sleep",  "charm",     "chase",  "silence", "fear",
    "freeze",  "confuse", "sprout", "happy",    "veryHappy", "hungry", "thirsty",
    "angry",   "joyfull", "blink",  "stun",     "rankup",
};

}  // namespace

std::string_view ActionIcon::SpriteName(ActionList acList) {
    // Going through unsigned makes a negative value huge, so -1 becomes 4294967295 and the single
    // upper bound check rejects it too.
    auto index = static_cast<size_t>(static_cast<uint32_t>(acList));
    return index < kSpriteNames.size() ? kSpriteNames[index] : std::string_view{};
}

void ActionIcon::Awake() {
    if (!isLoaded) InitLoad();
}

void ActionIcon::InitLoad() {
    isLoaded = true;
    ShowPicture(false);
    if (action) baseScale = action->Owner()->LocalScale();
    if (downBtn) downBtn->CheckUnUsedDownButton();
}

void ActionIcon::ShowPicture(bool show) {
    if (!action) return;
    if (show) action->Owner()->SetLocalScale(baseScale);
    action->SetEnabled(show);
}

void ActionIcon::ShowActionIcon(ActionList acList, bool showOnce) {
    if (!isLoaded) InitLoad();
    std::string_view name = SpriteName(acList);
    engine::Sprite sprite;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (!name.empty() && items) sprite = items->LoadEmotionIcon(name);
    if (action) action->sprite = sprite.Name();
    // `None` and unknown kinds have already cleared the sprite name by now; they leave `once` and
    // the visibility as they were.
    if (name.empty()) return;
    once = showOnce;
    // On an inactive object no timed routine is started, so even a once icon is simply switched
    // on.
    if (Owner()->ActiveInHierarchy() && once) {
        StartRoutine("OnceIcon");
    } else {
        ContinuedIcon();
    }
}

void ActionIcon::ShowActionIcon() {
    once = true;
    // The upper end is exclusive: 1 to 19, and 7 gives "f07".
    const int face = engine::Random::Range(1, 20);
    ShowOnceSprite(fmt::format("f{0:02}", face));
}

void ActionIcon::ShowStartChase() {
    if (once) ShowOnceSprite("chase");
}

void ActionIcon::ShowOnceSprite(std::string_view name) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    engine::Sprite sprite = items ? items->LoadEmotionIcon(name) : engine::Sprite{};
    // A missing sprite leaves the current picture untouched.
    if (!sprite) return;
    if (action) action->sprite = sprite.Name();
    StartRoutine("OnceIcon");
}

void ActionIcon::ContinuedIcon() { ShowPicture(true); }

engine::Routine ActionIcon::OnceIcon() {
    ShowPicture(true);
    co_await engine::Seconds(kOnceDelay);
    ShowPicture(false);
}

void ActionIcon::StopActionIcon() { ShowPicture(false); }
