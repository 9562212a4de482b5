#pragma once
// A battle or lobby world seen by a camera looking straight down from 50 units over
// flat ground at height 100 (with a navigation mesh), on a 1080 by 1920 screen.
// Screen right is world +x and screen up is world +z. Touches and mouse clicks are
// fed to the engine's input state and read by the scene's input manager.
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "stage/ClickManager.h"
#include "tests/stage/StageFixture.h"

namespace stagetest {

class InputFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        host->SetFrameDelta(1.0f / 60.0f);
        // After the root's configuration has settled the screen.
        host->RunFrame();
        engine::Device::SetScreenSize(1080, 1920);
        engine::Input::SetPlatform(engine::Platform::Android);
    }

    // The world, its camera and ground; the input manager has started when this returns.
    ClickManager& MakeScene(ClickManager::UseType use, GameManager::UseType world = GameManager::UseType::Main) {
        GameManager& gm = MakeWorld(world);
        gm.movingPointer->SetPosition({0, 100, 0});
        gm.clkm->uType = use;
        camera = MakeTopDownField("ground", 80.0f);
        host->RunFrame();
        return *gm.clkm;
    }

    // Where the ground at height 100 shows at a screen point.
    glm::vec3 GroundAt(glm::vec2 screen) const {
        const engine::Ray r = engine::Camera::Main()->ScreenPointToRay({screen.x, screen.y, 0});
        const float t = (100.0f - r.origin.y) / r.direction.y;
        return r.GetPoint(t);
    }

    void Down(glm::vec2 p) {
        engine::Input::FeedTouchDown(0, p);
        host->RunFrame();
    }
    void MoveTo(glm::vec2 p) {
        engine::Input::FeedTouchMove(0, p);
        host->RunFrame();
    }
    void Up() {
        engine::Input::FeedTouchUp(0);
        host->RunFrame();
    }

    glm::vec3 Pointer() const { return gm->GetMovingPointerPosition(); }

    static constexpr glm::vec2 kCentre{540, 960};
    engine::SceneObject* camera = nullptr;
};

}  // namespace stagetest
