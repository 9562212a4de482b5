#pragma once
// The UI fixture with a lobby hub and the static tables the reward screens read; the
// screens' layouts are built in code with the names the shipped layout uses.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/ui/Rect.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "tests/ui/UiFixture.h"
#include "ui/MiniTip.h"

namespace screentest {

class ScreensFixture : public uitest::UiFixture {
protected:
    // Tables by path, read in place of the plain UI fixture's (which fill the rest).
    void SetUpWith(std::map<std::string, std::string> tables) {
        UiFixture::SetUp();
        extra = std::move(tables);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([this](std::string_view path) -> std::optional<std::string> {
            auto it = extra.find(std::string(path));
            std::string table = it != extra.end() ? it->second : uitest::TableFor(path);
            if (table.empty()) return std::nullopt;
            return table;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        MakeHub(UIManager::UseType::Lobby);
    }

    // Frames until every request has its answer handled (a bounded wait on a busy machine).
    void Settle() {
        Frames(2);
        host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
        Frames(2);
    }

    static engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent,
                                       glm::vec2 size = {100.0f, 100.0f}) {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>()->size = size;
        return object;
    }
    static engine::Text* TextAt(const std::string& name, engine::SceneObject* parent) {
        return Object(name, parent)->AddComponent<engine::Text>();
    }
    static engine::Image* ImageAt(const std::string& name, engine::SceneObject* parent) {
        return Object(name, parent)->AddComponent<engine::Image>();
    }
    static engine::Button* ButtonAt(const std::string& name, engine::SceneObject* parent, std::function<void()> call) {
        engine::SceneObject* object = Object(name, parent);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->onClick.AddListener(std::move(call));
        return button;
    }

    // The hub's general tooltip: 300 wide, its text and its hidden catcher layer.
    static MiniTip* MakeMiniTip(UIManager& owner) {
        engine::SceneObject* object = Object("miniTip", owner.Owner(), {300.0f, 80.0f});
        auto* made = object->AddComponent<MiniTip>();
        made->tipType = MiniTip::TipType::Resource;
        made->comment = TextAt("comment", object);
        made->tipScreen = Object("tipScreen", object);
        made->tipScreen->SetActive(false);
        owner.miniTip = made;
        return made;
    }

    // The scene's world manager and input manager, both idle: tests read what the
    // screens arm on the input manager and set its swipe guard by hand.
    ClickManager* MakeSceneInput() {
        engine::SceneObject* world = engine::SceneObject::Create("GameManager");
        auto* gm = world->AddComponent<GameManager>();
        gm->SetEnabled(false);
        auto* input = world->AddComponent<ClickManager>();
        input->SetEnabled(false);
        gm->clkm = input;
        return input;
    }

    std::map<std::string, std::string> extra;
};

}  // namespace screentest
