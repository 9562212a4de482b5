#pragma once
// The tappable icon over a farm structure of the zone scene: a craft, upgrade or
// construction mark. A tap only closes it; what a structure does next is its own.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"

class GimmickControl;

class GimmickMeshButton : public engine::Behaviour {
public:
    enum class ButtonType : int32_t {
        Constructing = 0,
        Upgrade = 1,
        CraftStone = 2,
        CraftFertilizer = 3,
        CraftSeedFire = 4,
        CraftSeedWater = 5,
        CraftSeedLand = 6,
        CraftSeedHoly = 7,
        CraftSeedDark = 8,
        CraftWell = 9,
    };

    ButtonType bType = ButtonType::Constructing;
    engine::Ref<engine::SpriteRenderer> buttonRender;
    engine::Ref<GimmickControl> myControl;
    bool isSet = false;
    bool isLoaded = false;

    FIELDS(bType, buttonRender)

    void Awake() override;
    void Init();
    void SetMeshButton(ButtonType type, GimmickControl* gmk);
    // A shown icon that takes no taps.
    void SetMeshSprite(ButtonType type, GimmickControl* gmk);
    void OnMouseUpAsButton() override;
    void CloseButton();
    engine::Routine WaitClose();

    // The item shown for a craft kind; 0 for the other kinds.
    static int32_t CraftItem(ButtonType type);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("CloseButton", &GimmickMeshButton::CloseButton);
        t.Add("WaitClose", &GimmickMeshButton::WaitClose);
    }

private:
    void SetCollider(bool on);
    void SetIcon(const char* name);
};
