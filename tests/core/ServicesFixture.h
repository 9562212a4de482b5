#pragma once
// The root fixture with freshly launched phone services polled every frame, the
// service links faked, and the application root made and through its first frame.
#include "core/GameInstance.h"
#include "core/LocalPushManager.h"
#include "core/StoreManager.h"
#include "engine/loop/Clock.h"
#include "engine/services/PhoneServices.h"
#include "tests/core/FakeLinks.h"
#include "tests/core/RootFixture.h"

class ServicesFixture : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        Relaunch(settings);
        pollHook = engine::PhoneServices::PollEachFrame(*host);
    }
    void TearDown() override {
        StoreManager::ResetForNewRun();
        RootFixture::TearDown();
    }

    // A new start of the phone's services, keeping what they stored in the data folder.
    void Relaunch(const engine::PhoneServiceSettings& with) {
        StoreManager::ResetForNewRun();
        engine::PhoneServices::Launch(with, engine::NowUt());
    }
    // The root with its managers, after their first frame.
    void StartRoot() {
        ASSERT_NE(GameInstance::Instance(), nullptr);
        host->RunFrames(2);
    }

    engine::ManualClock& Clock() { return dynamic_cast<engine::ManualClock&>(host->GetClock()); }
    int32_t Now() const { return static_cast<int32_t>(engine::NowUt()); }
    LocalPushManager& Push() { return *GameInstance::PushManager(); }

    engine::PhoneServiceSettings settings;
    FakeLinks links;
    int pollHook = 0;
};
