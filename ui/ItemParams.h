#pragma once
// One item of the battle scene (a drop the item system spawns and collects) or one
// potion slot of the item bars; the use-item catalogue fills it. A slot of the
// lobby's battle preparation also carries the selection mark of the stored choice.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class ItemParams : public engine::Behaviour {
public:
    enum class ItemType : int32_t { Gold = 0, Element = 1, Resource = 2, Buff = 3, Portion = 4 };

    // The use-item catalogue id.
    int32_t id = 0;
    ItemType itemType = ItemType::Gold;
    std::string itemName;
    int32_t mon = 0;
    int32_t value = 0;
    engine::Sprite iconImage;
    engine::Ref<engine::Image> postFace;
    // The count of an extra potion.
    int32_t pNum = 0;
    engine::Ref<engine::Text> portionNum;
    // Shown while the item is chosen for battle.
    engine::Ref<engine::Image> portionSelect;
    engine::Ref<engine::Image> coolImg;
    bool isExtPotion = false;
    bool isLobby = false;
    bool isTuto = false;
    FIELDS(id, itemType, itemName, mon, value, iconImage, postFace, pNum, portionNum, portionSelect, coolImg, isExtPotion,
           isLobby, isTuto)

    // Fills the record by `id`; the icon is the sprite `icon` when given, else the
    // catalogue's own.
    void Init(const std::string& icon);
    // A slot with id 0 hides its object.
    void PotionInit(bool lobby);
    void ExtendPotionInit(int32_t potionId, int32_t num);
    // The popup's confirm and cancel of a battle item.
    void SelectItem();
    void DeselectItem();
    bool CheckAutoSelect() const { return false; }
    void ReadyTutorial() { isTuto = true; }
    // The full cover; drained over `cool` seconds of game time only when `isHave`.
    void RunCoolTimeDelay(float cool, bool isHave);
    void UpdatePotionNum(bool) {}
    // The count the slot shows: an extra potion's stack, or a chosen item's uses left.
    void SetPotionNum(int32_t num);
    // A battle slot's tap: one use raises its battle buff for the player's side, takes
    // one from the count and starts the cover. Lobby slots and spent or cooling ones ignore it.
    void UsePortion();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SelectItem", &ItemParams::SelectItem);
        t.Add("DeselectItem", &ItemParams::DeselectItem);
        t.Add("UsePortion", &ItemParams::UsePortion);
    }

private:
    bool IsSelected() const;
    void ShowFace();
};
