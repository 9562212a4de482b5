#pragma once
// A battle field for the own-unit spawners: flat ground "Terrain" at height 100 with a
// navigation mesh, a camera looking straight down on a 1080 by 1920 screen, a world
// manager with deploy-block covers, a UI hub with its battle message line, and the
// shipped tables, unit templates and start data (face 1, plants 1001 and 1002).
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphics.h"
#include "skills/SkillTypes.h"
#include "stage/CompanionSpawner.h"
#include "tests/stage/StageFixture.h"
#include "ui/BattleMessage.h"
#include "ui/Slot.h"
#include "ui/UITypes.h"
#include "units/UnitDeco.h"
#include "units/UnitTypes.h"

namespace stagetest {

class OwnSpawnFixture : public StageFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override { return engine::Resources::LoadText(path); }
    void SetUp() override {
        engine::Resources::SetRoot(std::string(STAGE_SOURCE_DIR) + "/resources");
        StageFixture::SetUp();
        engine::RegisterEngineTypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        RegisterUITypes();
        SetOffline(true);
        Data().Init();
        host->SetFrameDelta(0.1f);
        host->RunFrame();
        engine::Random::InitState(11);
        engine::Device::SetScreenSize(1080, 1920);
        engine::Input::SetPlatform(engine::Platform::Desktop);
        MakeWorld(GameManager::UseType::Main);
        blocks = engine::SceneObject::Create("blocks")->AddComponent<FakeBlocks>();
        gm->blockManager = blocks;
        MakeHub();
        engine::SceneObject* line = engine::SceneObject::Create("bMessage", hub->Owner());
        line->AddComponent<engine::Text>();
        hub->bMessage = line->AddComponent<BattleMessage>();
        MakeTopDownField("Terrain", 40.0f);
        host->RunFrame();
        capture.Clear();
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        StageFixture::TearDown();
    }

    // A deck card with its data, cover and spawner, filled as the deck panel fills it.
    CompanionSpawner& Card(int64_t plantId, int32_t count, int32_t groupNum) {
        engine::SceneObject* o = engine::SceneObject::Create("Slot");
        auto* data = o->AddComponent<SlotParam>();
        data->plantId = plantId;
        data->unitId = plantId < 500 ? static_cast<int32_t>(plantId) : User().GetUnitId(plantId);
        data->level = 7;
        data->groupNum = groupNum;
        data->coolTime = 1.0f;
        slot = o->AddComponent<Slot>();
        slot->slotParam = data;
        slot->coolImg = engine::SceneObject::Create("coolImg", o)->AddComponent<engine::Image>();
        slot->coolImg->SetEnabled(false);
        slot->isAvata = plantId < 500;
        slot->unitNum = count;
        slot->coolDelay = data->coolTime;
        slot->slotFilled = true;
        auto* spawner = o->AddComponent<CompanionSpawner>();
        if (slot->isAvata) spawner->avataStep = 1;
        spawner->SetInit(plantId, count, false);
        // The card's set-up runs its template loading one second later.
        host->RunSeconds(1.2f);
        return *spawner;
    }

    // Points the mouse at a spot of the field.
    void PointAt(glm::vec3 world) {
        const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        engine::Input::FeedMousePosition({screen.x, screen.y});
        host->RunFrame();
    }
    std::string Message() const { return hub->bMessage->comment ? hub->bMessage->comment->text : std::string(); }
    void ClearMessage() {
        if (hub->bMessage->comment) hub->bMessage->comment->text.clear();
    }
    size_t Decorations() const {
        return engine::FindObjectsOfType<UnitDeco>().size();
    }

    FakeBlocks* blocks = nullptr;
    Slot* slot = nullptr;
};

}  // namespace stagetest
