/*
 * Declares two garden screens whose widgets are bound from scene files through FIELDS, while
 * DeclareMethods makes their entry points callable by name. Members outside FIELDS start from the
 * defaults written here and change only in code. Widget references may be null, and the methods
 * test the ones they use before touching them.
 */
#pragma once
// The seed element change: only its layout and the magic stones held. The change
// itself has no behaviour yet.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "garden/ChangeParam.h"
#include "ui/Slot.h"

class ChangePanel : public engine::Behaviour {
public:
    // Order matters: InitPanel hides the objects of the slots after index 0.
    std::vector<engine::Ref<Slot>> allSlot;
    int32_t slotSize = 0;
    engine::Ref<engine::Text> magicStone;
    engine::Ref<engine::Text> mStoneCount;
    engine::Ref<engine::Text> sourceSeedNoteT;
    engine::Ref<engine::SceneObject> changeBtn;
    // Looked up under changeBtn by InitPanel, so it is not in FIELDS; it is null when changeBtn is
    // unset.
    engine::Ref<engine::Text> changeBtnT;
    glm::vec4 btnColorB{0.2f, 0.6f, 0.9f, 1.0f};
    glm::vec4 btnColorR{0.9f, 0.4f, 0.2f, 1.0f};
    int32_t curRootUnitId = 0;
    int32_t curRootRankCap = 0;
    ChangeParam curParam;
    bool isReady = false;
    bool isLoaded = false;

    FIELDS(allSlot, slotSize, magicStone, mStoneCount, sourceSeedNoteT, changeBtn, btnColorB, btnColorR)

    void InitPanel();
    void UpdateChangeResourceInfo();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("InitPanel", &ChangePanel::InitPanel);
        t.Add("UpdateChangeResourceInfo", &ChangePanel::UpdateChangeResourceInfo);
    }
};

// A plant list screen: only its scroll layout fields and its opening.
class PlantPanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> baseUnit;
    engine::Ref<engine::SceneObject> seedContainer;
    engine::Ref<engine::Text> emptyT;
    glm::vec3 originPos{0.0f};
    float topMargin = 0.0f;
    float lastHeight = 0.0f;
    float lastUnitY = 0.0f;
    engine::Ref<engine::SceneObject> upperBar;
    float stepY = 0.0f;
    float sizeMargin = 0.0f;
    bool isLoaded = false;

    // The positions, margins and isLoaded are runtime values and stay out of the list.
    FIELDS(baseUnit, seedContainer, emptyT, upperBar)

    void InitLoad() { isLoaded = true; }
    // The flag changes nothing.
    void ShowPanel(bool isPlant);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("InitLoad", &PlantPanel::InitLoad);
        t.Add("ShowPanel", &PlantPanel::ShowPanel);
    }
};
