/*
 * Fills one talk block and plays its entrance. InitTalkBlock settles the side, shows and hides the
 * shared objects, and hands over to InitPicture or InitLine, which load the content and leave the
 * block's height in curHeightStep, counted in face heights. ShowBlock is a separate call that
 * starts PopIn, and PopIn reports to myControl once the scale has come to rest.
 */
#include "ui/TalkParam.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/CutSceneControl.h"
#include "ui/MessagePanel.h"

namespace {

constexpr float kPhotoScale = 1.5f;
constexpr float kStartScale = 0.5f;
// The pop grows past full size to at least this scale before it shrinks back to 1.
constexpr float kPeakScale = 1.2f;

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

// A text must sit directly under its bubble: the parent is what gets hidden, coloured and resized.
engine::SceneObject* Bubble(const engine::Text* text) { return text ? text->Owner()->Parent() : nullptr; }

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Gives 0 when the face or its rectangle is missing; callers test for that before dividing and
// then count one step.
float TalkParam::FaceHeight() const {
    const engine::RectTransform* rect = face ? RectOf(face->Owner()) : nullptr;
    return rect ? rect->size.y : 0.0f;
}

void TalkParam::InitTalkBlock(int32_t faceId, int32_t commentId, int32_t sideType) {
    // A side out of range is logged and replaced before it is stored, so the code below deals with
    // the four known sides alone.
    if (sideType < Left || sideType > Picture) {
        DebugUtil::LogError("TalkParam: no talk side " + std::to_string(sideType) + "; shown on the left");
        sideType = Left;
    }
    curSide = sideType;
    const bool picture = sideType == Picture;
    SetShown(photo ? photo->Owner() : nullptr, picture);
    SetShown(Bubble(commentL.Get()), sideType == Left);
    SetShown(leftTip.Get(), sideType == Left);
    SetShown(Bubble(commentR.Get()), sideType == Right || sideType == System);
    SetShown(rightTip.Get(), sideType == Right || sideType == System);
    // The face is switched on for every side first; the system and picture branches switch it off
    // afterwards, so this has to stay ahead of them.
    if (engine::Image* image = face.Get()) {
        image->Owner()->SetActive(true);
        if (const ::ItemDataManager* items = GameInstance::ItemDataManager()) image->sprite = items->LoadUnitIcon(faceId);
    }
    if (picture) {
        InitPicture(commentId);
        return;
    }
    if (sideType == Left) {
        curText = commentL;
        isSystem = false;
    } else {
        curText = commentR;
        isSystem = sideType == System;
        if (sideType == System) {
            SetShown(rightTip.Get(), false);
            SetShown(face ? face->Owner() : nullptr, false);
        }
        // System and right lines share this bubble, so a right line sets white again in case the
        // block was grey before.
        if (auto* back = Bubble(commentR.Get()) ? Bubble(commentR.Get())->GetComponent<engine::Image>() : nullptr) {
            back->color = sideType == System ? systemBlockC : glm::vec4(1.0f);
        }
    }
    InitLine(commentId);
}

void TalkParam::InitPicture(int32_t commentId) {
    SetShown(face ? face->Owner() : nullptr, false);
    // Pictures count as system talk too, so CheckIsSystemTalk returns true for them.
    isSystem = true;
    const CutSceneControl* control = myControl.Get();
    const engine::Sprite sprite = control ? control->LoadCutSceneBackImage(commentId) : engine::Sprite();
    if (photo) {
        photo->sprite = sprite;
        if (engine::RectTransform* rect = RectOf(photo->Owner())) {
            rect->size = {sprite.Width() * kPhotoScale, sprite.Height() * kPhotoScale};
        }
    }
    const float f = FaceHeight();
    curHeightStep = f > 0.0f ? static_cast<int32_t>(std::ceil(sprite.Height() / f)) : 1;
}

void TalkParam::InitLine(int32_t commentId) {
    engine::Text* text = curText.Get();
    if (!text) return;
    // The text goes in before the preferred sizes are read, since they depend on it.
    text->SetText(PopupText(commentId));
    const float f = FaceHeight();
    const float width = text->PreferredWidth();
    const float height = text->PreferredHeight();
    // Rounded up to whole faces: a text 250 high beside a face of 100 gives 2.5, so 3 steps.
    curHeightStep = f > 0.0f ? static_cast<int32_t>(std::ceil(height / f)) : 1;
    if (engine::RectTransform* rect = RectOf(Bubble(text))) {
        // A preferred width of 200 gives a bubble 260 wide, 40 gives 52 and is raised to 100, and
        // 400 gives 520 and is cut to 400. The height adds a third of the face as margin, so a
        // face of 90 and a text of 120 make 150.
        rect->size = {std::clamp(width * 1.3f, 100.0f, 400.0f), std::clamp(f / 3.0f + height, 100.0f, 1000.0f)};
    }
}

void TalkParam::ShowBlock(float step) {
    tick = step;
    Owner()->SetActive(true);
    Owner()->SetLocalScale(glm::vec3(kStartScale));
    // An earlier pop is stopped first, or two routines would scale the same object at once.
    StopAllRoutines();
    StartRoutine(PopIn());
}

// The step is the same in each frame whatever the frame time, and it must be above zero or the
// first loop cannot end. With tick 0.02 and pSpeed 3 the scale grows by 1.12 a frame, from 0.5 to
// about 1.24 in eight frames, then shrinks by 0.94 a frame and drops below 1 after four more.
engine::Routine TalkParam::PopIn() {
    while (Owner()->LocalScale().x < kPeakScale) {
        Owner()->SetLocalScale(Owner()->LocalScale() * (1.0f + 2.0f * tick * pSpeed));
        co_await engine::NextFrame();
    }
    while (Owner()->LocalScale().x > 1.0f) {
        Owner()->SetLocalScale(Owner()->LocalScale() * (1.0f - tick * pSpeed));
        co_await engine::NextFrame();
    }
    // The last shrink lands a little under 1, so the exact size is set before the player is told.
    Owner()->SetLocalScale(glm::vec3(1.0f));
    if (CutSceneControl* control = myControl.Get()) control->SetReady();
}
