#pragma once
// The drag handler of a battle deck card: the card's face follows the finger and a
// release over the field spawns the card's group there. Once the avatar is on the
// field its card acts on the press instead. The garden editor's plant buttons drag the
// same way onto the garden's cells. The scene binds the pointer events to Down, Drag,
// Up and DragEnd.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class GridEditButton;
class GridEditPanel;
class Slot;

class ItemDrag : public engine::Behaviour {
public:
    enum class DragType : int32_t { Main = 0, Select = 1, DefenseEdit = 2 };

    DragType dragType = DragType::Main;
    // The drag image that follows the pointer.
    engine::Ref<engine::SceneObject> img;
    engine::Ref<engine::Image> emptyImg;
    int32_t spawnGuardMask = 0;
    bool isSpawnGuard = false;
    // The next release closes the tutorial tip.
    bool isTuto = false;
    engine::Ref<Slot> slot;
    engine::Ref<GridEditButton> editBtn;
    engine::Ref<GridEditPanel> defEditPanel;
    // Presses act at once and nothing is dragged.
    bool dragLock = false;
    FIELDS(dragType, img)

    void Awake() override;
    void Down();
    void Drag();
    void Up();
    void DragEnd() {}
    void SetDragLock() { dragLock = true; }
    void SetTuto() { isTuto = true; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Down", &ItemDrag::Down);
        t.Add("Drag", &ItemDrag::Drag);
        t.Add("Up", &ItemDrag::Up);
        t.Add("DragEnd", &ItemDrag::DragEnd);
    }

private:
    bool CardReady() const;
    bool ButtonReady() const;
    GridEditPanel* EditPanel();
    void DownOnButton();
    void DragButton();
    void DropButton();
    void ShowImage(bool show);
    void FollowPointer();
};
