/*
 * Plays a scripted talk as a column of blocks inside a three-part fade. ShowCutScene stops game
 * time and prepares every line hidden under a full cover; Update clears the cover and SetNext
 * reveals the first line. Each later SetNext places one more block below the last and waits for
 * SetReady. Once the lines run out, SetNext starts the closing fade, which covers the scene, hides
 * it, restores game time and uncovers again before Complete switches the panel off.
 */
#include "ui/CutSceneControl.h"

#include <cctype>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationTextManager.h"
#include "core/content/PostContents.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "ui/TalkParam.h"
#include "ui/TutoManager.h"
#include "ui/UIManager.h"

namespace {

constexpr float kPictureDrop = 2.0f;
constexpr float kLineGap = 0.4f;
constexpr float kSystemGap = 1.5f;

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

float Height(const engine::SceneObject* object) {
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->size.y : 0.0f;
}

}  // namespace

// Measures the layout once, from the first block. It has to run before ResetCutScene moves that
// block, or the base position and both side offsets would come from a shifted one.
void CutSceneControl::InitLoad() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    const UIManager* hub = UIManager::instance.Get();
    scaleFactor = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
    if (blockGroup) ogGroupPos = blockGroup->Position();
    const TalkParam* first = allBlocks.empty() ? nullptr : allBlocks.front().Get();
    if (!first) {
        DebugUtil::LogError("CutSceneControl: the panel has no template block");
        return;
    }
    const engine::SceneObject* templ = first->Owner();
    hStep = Height(templ) / scaleFactor;
    basePos = templ->LocalPosition();
    const float x = templ->Position().x;
    // Offsets, not positions: on a screen 1000 wide with the template at x 100, adding 800 mirrors
    // a block to 900, and adding 400 centres it at 500.
    rightPos = {static_cast<float>(engine::Device::ScreenWidth()) - 2.0f * x, 0.0f, 0.0f};
    centerPos = {static_cast<float>(engine::Device::ScreenWidth() / 2) - x, 0.0f, 0.0f};
}

void CutSceneControl::ShowCutScene(int32_t type) {
    if (!isLoaded) InitLoad();
    talkType = type;
    const ::TimeManager* time = GameInstance::TimeManager();
    // The fade uses a fixed device tick because the time scale set to 0 below stops game time.
    tick = time ? time->GetDeviceTick() : kTickFallback;
    engine::Time::SetTimeScale(0.0f);
    ResetCutScene();
    Owner()->SetActive(true);
}

// Returns the block for a line, cloning the first block until the list is long enough. Null means
// there is no template, a clone failed or the slot is empty, so callers must check.
TalkParam* CutSceneControl::BlockAt(size_t index) {
    while (allBlocks.size() <= index) {
        const TalkParam* templ = allBlocks.empty() ? nullptr : allBlocks.front().Get();
        if (!templ) return nullptr;
        engine::SceneObject* copy = engine::Instantiate(templ->Owner(), templ->Owner()->Parent());
        TalkParam* block = copy ? copy->GetComponent<TalkParam>() : nullptr;
        if (!block) return nullptr;
        // Each line's block by its index ("allBlocks0" is the template, its copies
        // "allBlocks1", ...), so every line can be found by name.
        std::string name = templ->Owner()->Name();
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
        copy->SetName(name + std::to_string(allBlocks.size()));
        allBlocks.emplace_back(block);
    }
    return allBlocks[index].Get();
}

// Lays out the whole talk in advance. All blocks are hidden first, since a longer earlier talk may
// have left more in use than this one fills.
void CutSceneControl::ResetCutScene() {
    const TalkContents* talks = ContentsManager::Talks();
    talkLength = talks ? talks->GetTalkLength(talkType) : 0;
    SetShown(staticMenu.Get(), true);
    SetShown(blockGroup.Get(), true);
    for (auto& block : allBlocks) {
        if (block) block->Owner()->SetActive(false);
    }
    curStep = 0;
    isFadeOut = false;
    isOut = false;
    for (int32_t k = 0; k < talkLength; ++k) {
        const TalkContent* row = talks->GetContent(talkType * 1000 + k + 1);
        TalkParam* block = row ? BlockAt(static_cast<size_t>(k)) : nullptr;
        if (!block) {
            // A gap in the line numbers, or no block to show it: the talk ends before it.
            DebugUtil::LogError("CutSceneControl: talk " + std::to_string(talkType) + " stops before line " +
                                std::to_string(k + 1));
            talkLength = k;
            break;
        }
        engine::SceneObject* object = block->Owner();
        // Blocks are reused, so each goes back to the base position before its side offset is
        // added; otherwise offsets would pile up from talk to talk.
        object->SetLocalPosition(basePos);
        if (row->type == TalkParam::Picture) {
            object->SetPosition(object->Position() + centerPos);
        } else if (row->type == TalkParam::Right || row->type == TalkParam::System) {
            object->SetPosition(object->Position() + rightPos);
        }
        block->InitTalkBlock(row->faceId, row->commentId, row->type);
    }
    SetCoverAlpha(1.0f);
    isFadeRun = true;
    if (bottomImg) bottomImg->SetEnabled(true);
    StartMusic();
    if (cover) cover->Owner()->SetActive(true);
}

void CutSceneControl::StartMusic() {
    // A panel with no clip of its own leaves the sound manager as it is.
    if (!bgmClip) return;
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound) return;
    if (sound->sndBGM) sound->sndBGM->SetClip(bgmClip);
    if (auto* ambient = Owner()->GetComponent<engine::AudioSource>()) sound->sndAmbient = ambient;
    sound->InitSound(0);
}

float CutSceneControl::CoverAlpha() const { return cover ? cover->color.a : 0.0f; }

// Takes the colour from coverC and only the alpha from the caller, so the tint stays as
// configured.
void CutSceneControl::SetCoverAlpha(float alpha) {
    if (!cover) return;
    glm::vec4 colour = coverC;
    colour.a = alpha;
    cover->color = colour;
}

void CutSceneControl::Update() {
    if (isFadeRun) StepFade();
}

// Advances the fade by one frame. The two flags pick the phase: neither set clears the opening
// cover, isFadeOut alone darkens it for the close, and both together clear it again at twice the
// pace. A tick of 0.01 at speed 1 takes about 100 frames for the first phase.
void CutSceneControl::StepFade() {
    const float a = tick * speed;
    if (!isFadeOut) {
        const float alpha = CoverAlpha() - a;
        SetCoverAlpha(alpha);
        if (alpha >= 0.0f) return;
        // Must be set before SetNext, which ignores calls while isReady is false.
        isReady = true;
        isFadeOut = true;
        // Cleared before SetNext, because with an empty talk that call goes straight to SetClose,
        // which sets the flag again.
        isFadeRun = false;
        SetNext();
        if (cover) cover->Owner()->SetActive(false);
    } else if (!isOut) {
        const float alpha = CoverAlpha() + a;
        SetCoverAlpha(alpha);
        if (alpha <= 1.0f) return;
        // The cover is opaque now, so the scene can vanish and the game resume without a visible
        // jump.
        isOut = true;
        SetShown(blockGroup.Get(), false);
        SetShown(staticMenu.Get(), false);
        if (bottomImg) bottomImg->SetEnabled(false);
        engine::Time::SetTimeScale(1.0f);
    } else {
        const float alpha = CoverAlpha() - 2.0f * a;
        SetCoverAlpha(alpha);
        if (alpha >= 0.0f) return;
        isFadeRun = false;
        Complete();
    }
}

void CutSceneControl::Complete() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopBGMSound();
    Owner()->SetActive(false);
    if (talkType != kLobbyTalk) return;
    if (TutoManager* director = TutoManager::instance.Get()) director->SetNextLobbyStep();
}

// Only restarts the fade; isFadeOut is already set by the opening, so StepFade goes on with the
// darkening phase.
void CutSceneControl::SetClose() {
    if (cover) cover->Owner()->SetActive(true);
    isFadeRun = true;
}

// Shows the next line, or begins the close after the last. Calls made before the current block is
// ready are dropped, so quick taps can't skip lines.
void CutSceneControl::SetNext() {
    if (!isReady) return;
    if (curStep >= talkLength) {
        SetClose();
        return;
    }
    TalkParam* block = BlockAt(static_cast<size_t>(curStep));
    if (!block) return;
    engine::SceneObject* object = block->Owner();
    glm::vec3 local = object->LocalPosition();
    if (curStep == 0) {
        // An opening picture starts two height steps lower than the base.
        if (block->GetCurrentSideType() == TalkParam::Picture) local.y -= kPictureDrop * hStep;
    } else {
        local.y -= nextY;
    }
    object->SetLocalPosition(local);
    const auto h = static_cast<float>(block->GetCurrentHeightStep());
    const bool last = curStep + 1 >= talkLength;
    const TalkParam* following = last ? nullptr : BlockAt(static_cast<size_t>(curStep + 1));
    // A system line gets extra room on both sides, so the gap is added when either this block or
    // the following one is such a line.
    const bool gap = block->CheckIsSystemTalk() || (following && following->CheckIsSystemTalk());
    const float extra = gap ? kSystemGap * hStep : 0.0f;
    nextY = basePos.y - local.y + hStep * h * scaleFactor + kLineGap * hStep + extra;
    block->ShowBlock(tick);
    // Estimates the block's lower edge plus one step of margin. A block at y 120 that is 2 steps
    // of 50 high gives -30, so the group is raised by 30 to keep it on screen.
    const float d = object->Position().y - hStep * h - hStep - extra;
    if (d < 0.0f && blockGroup) blockGroup->SetPosition(blockGroup->Position() + glm::vec3(0.0f, -d, 0.0f));
    isReady = false;
    ++curStep;
}

// Replays the talk from its first line without a new fade. Only y is put back, because x still
// holds the side chosen in ResetCutScene.
void CutSceneControl::RepeatCutScene() {
    for (auto& block : allBlocks) {
        if (!block) continue;
        engine::SceneObject* object = block->Owner();
        object->SetActive(false);
        glm::vec3 local = object->LocalPosition();
        local.y = basePos.y;
        object->SetLocalPosition(local);
    }
    curStep = 0;
    if (blockGroup) blockGroup->SetPosition(ogGroupPos);
    nextY = 0.0f;
    // Hiding the blocks ended any pop-in, whose end would have made the next tap count.
    isReady = true;
    SetNext();
}

// Looks a picture up by name, "back" plus the id; an unknown id gives an empty sprite.
engine::Sprite CutSceneControl::LoadCutSceneBackImage(int32_t id) const {
    const std::string name = "back" + std::to_string(id);
    for (const engine::Sprite& sprite : backCuts) {
        if (sprite.Name() == name) return sprite;
    }
    return {};
}
