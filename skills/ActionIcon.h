#pragma once
// The picture over a unit: an emotion or status, shown for 1.3 seconds (a once icon)
// or until it is replaced or stopped (a continued icon).
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "garden/MeshButton.h"

class ActionIcon : public engine::Behaviour {
public:
    enum class ActionList : int32_t {
        None = 0,
        Avoid = 1,
        Sleep = 2,
        Charm = 3,
        Chase = 4,
        Silence = 5,
        Fear = 6,
        Freeze = 7,
        Confuse = 8,
        Sprout = 9,
        Happy = 10,
        VeryHappy = 11,
        Hungry = 12,
        Thirsty = 13,
        Angry = 14,
        Joyfull = 15,
        Blink = 16,
        Stun = 17,
        RankUp = 18,
    };

    static constexpr float kOnceDelay = 1.3f;

    // The garden revive button kept on the same information object; companions only.
    engine::Ref<MeshButton> downBtn;
    engine::Ref<engine::SpriteRenderer> action;
    bool once = false;
    glm::vec3 baseScale{1.0f};
    bool isLoaded = false;
    FIELDS(downBtn, action)

    void Awake() override;
    void InitLoad();
    void ShowActionIcon(ActionList acList, bool showOnce);
    // A random face, f01 to f19, once.
    void ShowActionIcon();
    void ShowStartChase();
    void ContinuedIcon();
    engine::Routine OnceIcon();
    void StopActionIcon();

    // The sprite name of a kind; empty for `None` and for values outside the list.
    static std::string_view SpriteName(ActionList acList);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ContinuedIcon", &ActionIcon::ContinuedIcon);
        t.Add("OnceIcon", &ActionIcon::OnceIcon);
        t.Add("StopActionIcon", &ActionIcon::StopActionIcon);
    }

private:
    void ShowPicture(bool show);
    // Shows the named sprite through a once routine when the sheet has it.
    void ShowOnceSprite(std::string_view name);
};
