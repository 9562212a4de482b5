/*
 * Sets up the shared ground for the garden tests and offers short helpers for the steps they
 * repeat. SetUp redirects resources to a test folder, installs the garden tables, then builds the
 * world and finally the hub, whose callback creates the editor panel. A test usually calls Own,
 * then Open, then DragOver, and plants through the panel itself. Own has to come before Open,
 * since the bag buttons are looked up among those the opened panel holds. TearDown puts back the
 * global state that SetUp changed.
 */
#pragma once
// A lobby with the garden editor: a 10 x 10 board of cell markers at height 100 (cell
// i at x = i mod 10, z = i div 10) seen from above by the main camera, each with a
// "GridBlock" collider on its cover; a plant bag of one template button; the harvest
// texts and bars; the hub with its popup; a world manager with its unit container.
// Units: 2001 size 1, 2002 size 2, 2008 size 8, 2009 size 9, 9101 unplantable; every
// body is the test template "Companions/GardenBody".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Rect.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "stage/GameManager.h"
#include "tests/ui/UiFixture.h"
#include "units/PlayerParams.h"
#include "units/UnitTypes.h"

namespace gardentest {

using uitest::kNow;

std::string GardenTable(std::string_view path);

class GardenFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterUnitTypes();
        // Kept before the root is moved, so that TearDown can restore it for later tests.
        savedRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.Path());
        std::filesystem::create_directories(folder.File("Companions"));
        engine::Files::WriteAllText(folder.File("Companions/GardenBody.json"), BodyTemplate());
        auto contents = std::make_unique<ContentsManager>();
        // Garden tables are asked first and so win over a general UI table of the same path. An
        // empty string counts as not found in both places, and only then does the loader return
        // nullopt.
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            std::string table = GardenTable(path);
            if (table.empty()) table = uitest::TableFor(path);
            if (table.empty()) return std::nullopt;
            return table;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        // The player owns farm 901 at level 1 and also has it selected; the cells open at the
        // start follow from this.
        User().userData->farms.push_back({901, 1});
        User().userData->player.farm = 901;
        MakeWorld();
        // The panel is made inside the callback, so the hub receives gridPanel and harvestTag
        // while MakeHub is setting it up.
        MakeHub(UIManager::UseType::Lobby, nullptr, [this](UIManager& h) {
            h.gridPanel = MakePanel();
            h.harvestTag = engine::SceneObject::Create("harvestTag", canvas);
        });
    }

    // The world instance is cleared before the base fixture takes the scene down. Templates are
    // unloaded and the old root put back last, so the next test does not see this folder's body.
    void TearDown() override {
        GameManager::instance = nullptr;
        UiFixture::TearDown();
        engine::Templates::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
    }

    // Includes a Rigidbody on purpose useful to the editor tests, which check that a planted body
    // no longer has one.
    static std::string BodyTemplate() {
        return R"({"objects": [{"id": 1, "name": "GardenBody", "tag": "Player", "components": [)"
               R"({"type": "PlayerParams", "id": 2}, {"type": "Rigidbody", "id": 3},)"
               R"({"type": "CapsuleCollider", "id": 4, "fields": {"radius": 0.3, "height": 1.0}}]}]})";
    }

    void MakeWorld() {
        engine::SceneObject* o = engine::SceneObject::Create("GameManager");
        // Inactive until its fields are filled, so whatever runs on activation finds the pointer
        // and the container in place.
        o->SetActive(false);
        world = o->AddComponent<GameManager>();
        world->uType = GameManager::UseType::Lobby;
        // Over the middle of the board, as in the lobby: the raiders' footprints are
        // looked for around it.
        world->movingPointer = engine::SceneObject::Create("movingPointer");
        world->movingPointer->SetPosition({4.5f, 100.0f, 4.5f});
        world->unitContainer = engine::SceneObject::Create("unitContainer");
        o->SetActive(true);
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // 4.5 is the middle of cells 0 to 9 on both axes. The camera hangs 30 above the board and
        // is turned 90 degrees to look straight down, so each cell has its own screen point for
        // DragOver.
        camera->SetPosition({4.5f, 130.0f, 4.5f});
        camera->SetEulerAngles({90, 0, 0});
        camera->AddComponent<engine::Camera>();
        engine::Device::SetScreenSize(1080, 1920);
    }

    GridEditPanel* MakePanel() {
        engine::SceneObject* o = engine::SceneObject::Create("GridEditPanel", canvas);
        // Left inactive here; Open shows it through SetGridPanel.
        o->SetActive(false);
        panel = o->AddComponent<GridEditPanel>();
        const int gridLayer = engine::NameToLayer("GridBlock");
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject* marker = engine::SceneObject::Create("cell" + std::to_string(i));
            // The index in allBlocks is the cell number, so the blocks must be added in this
            // order: cell 37 lies at x 7, z 3.
            marker->SetPosition({static_cast<float>(i % 10), 100.0f, static_cast<float>(i / 10)});
            auto* block = marker->AddComponent<GridEditBlock>();
            engine::SceneObject* cover = engine::SceneObject::Create("cover", marker);
            cover->SetLayer(gridLayer);
            // Slightly smaller than the spacing of 1, which leaves a gap of 0.02 between
            // neighbours, so colliders do not touch.
            cover->AddComponent<engine::BoxCollider>()->size = {0.98f, 0.1f, 0.98f};
            block->cover = cover->AddComponent<engine::SpriteRenderer>();
            block->unlockBtn = engine::SceneObject::Create("unlockBtn", marker);
            panel->allBlocks.emplace_back(block);
        }
        panel->baseButton = MakeBagButton(o);
        panel->editUnitPanel = engine::SceneObject::Create("editUnitPanel", o);
        panel->plantingBtn = engine::SceneObject::Create("plantingBtn", o);
        panel->elNumT = engine::SceneObject::Create("elNumT", o)->AddComponent<engine::Text>();
        panel->goldNumT = engine::SceneObject::Create("goldNumT", o)->AddComponent<engine::Text>();
        // Both totals share this parent, and the tutorial test expects it to be hidden as a whole.
        engine::SceneObject* totals = engine::SceneObject::Create("totals", o);
        panel->curElT = engine::SceneObject::Create("curElT", totals)->AddComponent<engine::Text>();
        panel->curGoldT = engine::SceneObject::Create("curGoldT", totals)->AddComponent<engine::Text>();
        panel->harvestInfoT = engine::SceneObject::Create("harvestInfoT", o)->AddComponent<engine::Text>();
        panel->gridInfoT = engine::SceneObject::Create("gridInfoT", o)->AddComponent<engine::Text>();
        panel->waitTimeT = engine::SceneObject::Create("waitTimeT", o)->AddComponent<engine::Text>();
        panel->barElement = engine::SceneObject::Create("barElement", o)->AddComponent<engine::Image>();
        panel->barGold = engine::SceneObject::Create("barGold", o)->AddComponent<engine::Image>();
        // The nesting is group, button, image. The tutorial test climbs two parents from the image
        // to reach the group.
        engine::SceneObject* group = engine::SceneObject::Create("harvestGroup", o);
        engine::SceneObject* button = engine::SceneObject::Create("harvestBtn", group);
        harvestButton = button->AddComponent<engine::Button>();
        panel->harvestImg = engine::SceneObject::Create("harvestImg", button)->AddComponent<engine::Image>();
        return panel;
    }

    static engine::SceneObject* MakeBagButton(engine::SceneObject* parent) {
        engine::SceneObject* o = engine::SceneObject::Create("bagButton", parent);
        // The place and the width of 100 are the base for the copies' positions checked in the
        // grid rules tests.
        o->SetPosition({100.0f, 500.0f, 0.0f});
        o->AddComponent<engine::RectTransform>()->size = {100.0f, 100.0f};
        auto* button = o->AddComponent<GridEditButton>();
        button->face = engine::SceneObject::Create("face", o)->AddComponent<engine::Image>();
        button->lvT = engine::SceneObject::Create("lvT", o)->AddComponent<engine::Text>();
        button->capT = engine::SceneObject::Create("capT", o)->AddComponent<engine::Text>();
        // One star per rank: a plant of rank 3 shows indices 0 to 2.
        for (int i = 0; i < 5; ++i) {
            button->stars.emplace_back(engine::SceneObject::Create("star" + std::to_string(i), o)->AddComponent<engine::Image>());
        }
        return o;
    }

    // The stored layout, then the editor opened on it.
    void Open(const std::vector<std::pair<int32_t, int64_t>>& layout = {}) {
        for (const auto& [cell, plant] : layout) User().grids.Set(cell, plant);
        panel->SetGridPanel();
    }

    void Own(int64_t plantId, int32_t unitId, int8_t rank = 1) { User().AddNewPlant(plantId, unitId, rank); }

    // A drag of a bag plant of that size over the anchor cell.
    void DragOver(int32_t size, int32_t cell) {
        // The size goes in first, because the footprint under the pointer depends on it. The
        // cell's world position is then turned into a screen point, as a finger would give: cell
        // 35 is x 5, z 3. This only fills the active cells and their colours; planting takes a
        // separate SetAddUnitBody.
        panel->SetEditBlock(size);
        const glm::vec3 at{static_cast<float>(cell % 10), 100.0f, static_cast<float>(cell / 10)};
        panel->UpdateSpotInfo(engine::Camera::Main()->WorldToScreenPoint(at));
    }

    // Skips empty buttons, and returns null for a plant that is not in the bag. Callers that use
    // the result directly must have owned the plant before Open.
    GridEditButton* ButtonOf(int64_t plantId) {
        for (auto& b : panel->allButtons) {
            if (b && !b->isEmpty && b->plantId == plantId) return b.Get();
        }
        return nullptr;
    }

    // Counts the entries that still refer to an object, which can be fewer than the size of the
    // list.
    int BodiesStanding() const {
        int n = 0;
        for (const auto& body : panel->editBodys) n += body ? 1 : 0;
        return n;
    }

    std::string savedRoot;
    GameManager* world = nullptr;
    GridEditPanel* panel = nullptr;
    engine::Button* harvestButton = nullptr;
};

}  // namespace gardentest
