#pragma once
// A button standing in the garden rather than on the canvas: the revive button over a
// downed defender, the unlock button of an unpaid cell, a raider's footprint (revenge
// or dismissal) and the first-gift box. A released tap on its collider opens its
// question; the confirmation runs the button's action.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "player/UserData.h"

class UnitFSM;

class MeshButton : public engine::Behaviour {
public:
    enum class ButtonType : int32_t { None = 0, Down = 1, UnlockGrid = 2, Revenge = 3, GiftBox = 4 };

    ButtonType type = ButtonType::None;
    glm::vec3 baseScale{1.0f};
    bool isWaitingClose = false;
    bool isLoaded = false;
    engine::Ref<engine::SpriteRenderer> buttonIcon;
    int32_t curBuff = -1;
    engine::Ref<engine::SpriteRenderer> footMark;
    glm::vec4 revengeC{0.93f, 0.14f, 0.03f, 1.0f};
    glm::vec4 defC{0.03f, 0.72f, 0.93f, 1.0f};
    engine::Ref<UnitFSM> mainBody;
    std::optional<RobData> rData;
    int32_t unlockPay = 0;
    bool sendPacket = false;

    FIELDS(type, footMark, revengeC, defC)

    void InitDownButton(UnitFSM* main);
    void SetEmptyDownButton();
    void CheckUnUsedDownButton();
    void InitUnlockGridButton();
    void InitRevengeButton(const RobData& rd);
    void InitGiftBox();

    void OnMouseUpAsButton() override;
    void RunPlantDownMenu();
    void ResetDown();
    void RunUnlockGrid();
    void RunPlantRevengeMenu();
    void RunRevenge();
    void StopRevenge();
    void RunTutoRevengeMenu();
    void TutoRevenge();
    void RunGiftUnitMenu();
    void Server_OnFirstGift(const std::string& text);
    void CloseButton();
    engine::Routine WaitClose();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("CloseButton", &MeshButton::CloseButton);
        t.Add("WaitClose", &MeshButton::WaitClose);
    }

private:
    void InitButton();
    // The spot a revenge button stands on, or the gift box: the button's parent.
    engine::SceneObject* Holder() const;
    void MovePointerTo(const glm::vec3& position) const;
    // The result card shows the gift plant as new.
    void ShowGiftCard();
};
