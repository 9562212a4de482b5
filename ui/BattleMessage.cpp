/*
 * Shows a line of text that drifts up while it fades. The two show methods set the text and end in
 * Restart, which puts colour and position back and sets shown; Update then moves and fades the
 * text until its alpha falls below zero.
 */
#include "ui/BattleMessage.h"

#include <string>

#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "ui/MessagePanel.h"

namespace {

constexpr float kRiseSpeed = 30.0f;

int32_t MessageText(BattleMessage::MessageType type) {
    const int32_t value = static_cast<int32_t>(type);
    // The four known types map to consecutive text ids, so type 2 gives 1030302. Zero stands for
    // no text.
    return value >= 0 && value <= 3 ? 1030300 + value : 0;
}

}  // namespace

void BattleMessage::Restart() {
    engine::Text* text = comment ? comment.Get() : Owner()->GetComponent<engine::Text>();
    if (!text) return;
    comment = text;
    // Colour and position are taken once, before Update has changed them. Taken again on a later
    // restart, they could be those of a half-faded message partway up.
    if (!isLoaded) {
        isLoaded = true;
        oriColor = text->color;
        oriPos = Owner()->Position();
    }
    Owner()->SetPosition(oriPos);
    blendColor = oriColor;
    text->color = blendColor;
    text->SetEnabled(true);
    Owner()->SetActive(true);
    shown = true;
}

void BattleMessage::ShowBattleMessage(MessageType type) {
    engine::Text* text = comment ? comment.Get() : Owner()->GetComponent<engine::Text>();
    const int32_t id = MessageText(type);
    // An unknown type shows the previous text again.
    if (text && id != 0) text->SetText(PopupText(id));
    Restart();
}

void BattleMessage::ShowRushUnitInfo(int rank, int lv, int unit) {
    engine::Text* text = comment ? comment.Get() : Owner()->GetComponent<engine::Text>();
    const ::DataManager* data = GameInstance::DataManager();
    const std::string name = data ? data->GetUnitName(unit) : std::string();
    if (text) {
        // to_string promotes the eight-bit rank to int, so 5 prints as the digit and not as a
        // character code.
        text->SetText("Lv." + std::to_string(lv) + " " + name + "\nRank:" + std::to_string(static_cast<int8_t>(rank)));
    }
    Restart();
}

void BattleMessage::Update() {
    if (!shown || !comment) return;
    const float dt = engine::Time::DeltaTime();
    blendColor.a -= dt;
    comment->color = blendColor;
    glm::vec3 pos = Owner()->Position();
    pos.y += kRiseSpeed * dt;
    Owner()->SetPosition(pos);
    // The time shown depends on the text's own alpha: from 1 it lasts about a second, from 0.5
    // about half a second and 15 units. Only the text is disabled; the object stays active.
    if (blendColor.a < 0.0f) {
        shown = false;
        comment->SetEnabled(false);
    }
}
