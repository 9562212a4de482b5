#pragma once
// A seed button of the seed house: its look (face, stars, tags, hold and lock marks)
// and its pick state; a tap hands it to the screen's rules for the current mode.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "garden/SeedPanelType.h"

class SeedPanel;

class SeedSelectButton : public engine::Behaviour {
public:
    enum class UnitType : int32_t { Unit = 0, Seed = 1, Avatar = 2 };

    SeedPanelType pType = SeedPanelType::SeedHouse;
    int32_t seedId = 0;
    int32_t seedLv = 0;
    int8_t seedRank = 0;
    int8_t seedRankCap = 0;
    bool isSelected = false;
    int32_t myStep = 0;
    bool isMaxLv = false;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::Image> holdImg;
    engine::Ref<engine::Text> levT;
    std::vector<engine::Ref<engine::Image>> ranks;
    engine::Sprite star;
    engine::Sprite starEmpty;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::SceneObject> representTag;
    engine::Ref<engine::SceneObject> newTag;
    engine::Ref<engine::SceneObject> rankUpTag;
    engine::Sprite emptyImg;
    bool isNewState = false;
    glm::vec4 emptyColor{1.0f, 1.0f, 1.0f, 0.7f};
    glm::vec4 lockColor{0.2f, 0.2f, 0.2f, 0.9f};
    engine::Ref<SeedPanel> panel;
    bool isLock = false;
    bool isHold = false;
    bool isLoaded = false;
    bool isUnknownSeed = false;

    FIELDS(face, element, holdImg, levT, ranks, star, starEmpty, frame, representTag, newTag, rankUpTag, emptyImg,
           emptyColor, lockColor, panel)

    // Ids of 9 and below are seeds not opened yet.
    static constexpr int32_t kLastUnknownSeed = 9;
    bool IsUnknown() const { return seedId <= kLastUnknownSeed; }

    void InitEmpty();
    void InitButton(SeedPanelType type, int32_t step, bool isResource);
    // A source button for a base: the base's own button and seeds of another rank are locked.
    void InitButton(SeedPanelType type, int32_t step, int8_t targetRank, int32_t selfStep, int32_t curEl);
    void InitPreviewButton(int32_t id, int8_t rank);
    void SetStar(bool isResource);
    void HoldButton();
    void UnholdButton();
    void LockButton();
    void UnlockButton();
    void ResetButton();
    void ShowFrame(bool show);
    void SetNewTag(bool isNew);
    void SetRankUpTag(bool show);
    void CheckCanMergeButton(int8_t rCap);
    // Once the sources are complete every free button is held; dropping one releases them.
    void CheckHoldButton();
    void CheckUnholdButton();
    void CheckRankButton(uint8_t rank);
    void CheckMaxLvButton();
    void SelectButton();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SelectButton", &SeedSelectButton::SelectButton); }

private:
    void SetFaceColor(const glm::vec4& colour);
};

// The base of a rank-up: what is ranked up and where it sits.
struct SeedBaseParam {
    SeedSelectButton::UnitType unitType = SeedSelectButton::UnitType::Unit;
    bool isRankUp = false;
    int64_t curId = 0;
    int8_t rank = 0;
    int32_t element = 0;
    // The base's slot in the seed list; -1 for an avatar, below 0 for a plant.
    int32_t seedStep = -1;
};
