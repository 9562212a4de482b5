/*
 * Draws a short-lived number that rises, swells and shrinks away, with marks for misses, criticals
 * and healing. Init takes a value and a status code, derives colour, size and marks from the code,
 * and Render lays the digits out over the sprite places. LateUpdate then animates the block until
 * its life runs out, hides the parts and deactivates the object so that Init can start it again.
 * SetBlock should come before the first Init, since it records the home position of the critical
 * backing.
 */
#include "ui/NumbersRenderer.h"

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// The middle of the five places: a single digit sits here, and the benefit marks are offset from
// it.
constexpr int32_t kAnchorPlace = 2;
constexpr float kMarkStep = 0.14f;
constexpr float kShrink = 0.97f;
constexpr float kSecondRise = 2.0f;
constexpr float kSecondShrink = 0.9f;

void Show(engine::SpriteRenderer* mark, bool shown) {
    if (mark) mark->SetEnabled(shown);
}

// Digits fill consecutive places from `firstPlace`, so three digits use places 1 to 3 and five use
// 0 to 4. `interval` is how many mark steps the benefit mark moves left to clear the leading
// digit.
struct DigitLayout {
    int32_t firstPlace;
    int32_t interval;
};

// By the number of digits, 1 to 5.
constexpr DigitLayout kLayouts[] = {{2, 1}, {2, 1}, {1, 2}, {1, 2}, {0, 3}};

}  // namespace

void NumberRenderer::SetValue(int32_t digit) {
    value = digit;
    Render();
}

// A digit outside 0 to 9, or one without a sprite, leaves the previous sprite in place.
void NumberRenderer::Render() {
    if (value < 0 || value > 9 || static_cast<size_t>(value) >= sprites.size() || !image) return;
    image->sprite = sprites[static_cast<size_t>(value)];
}

// A negative index turns into a huge unsigned one and fails the same bounds check, so it gives
// null too.
NumberRenderer* NumbersRenderer::Place(int32_t index) const {
    return static_cast<size_t>(index) < numberRenderers.size() ? numberRenderers[static_cast<size_t>(index)].Get()
                                                                : nullptr;
}

void NumbersRenderer::SetLoad() {
    isLoaded = true;
    originScale = glm::vec3(originModifier);
}

void NumbersRenderer::SetBlock() {
    // Read this before InitInfo, which moves the backing to `backOriginPos`.
    if (criBack) backOriginPos = criBack->Owner()->LocalPosition();
    InitInfo();
}

void NumbersRenderer::InitInfo() {
    for (const auto& place : numberRenderers) {
        if (place) Show(place->image.Get(), false);
    }
    for (engine::SpriteRenderer* mark : {missBlock.Get(), expBlock.Get(), combo.Get(), criBack.Get(), up.Get(),
                                         down.Get(), heal.Get()}) {
        Show(mark, false);
    }
    // SetLookByStatus only ever raises this flag, so a reused block would stay critical without
    // the reset.
    isCri = false;
    if (NumberRenderer* anchor = Place(kAnchorPlace)) bcPos = anchor->Owner()->LocalPosition();
    if (criBack) criBack->Owner()->SetLocalPosition(backOriginPos);
}

// The order matters: the look may replace both the value and the colour set before it, and Render
// reads the results. Resetting `varStep` and the scale restarts the animation on a reused block.
void NumbersRenderer::Init(glm::vec3 pos, int32_t dam, int32_t status) {
    if (!isLoaded) SetLoad();
    value = dam;
    life = lifeOrigin;
    blockPos = pos;
    // A small random offset keeps numbers from the same spot from lying exactly on top of each
    // other.
    blockPos.x += engine::Random::Range(-0.1f, 0.1f);
    blockPos.z += engine::Random::Range(-0.1f, 0.1f);
    Owner()->SetPosition(blockPos + glm::vec3(0.0f, 1.0f, 0.0f));
    Owner()->SetLocalScale(originScale);
    varStep = 0;
    SetColorByStatus(status);
    SetLookByStatus(status);
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
    Render();
}

// The ones digit keeps the sign of the status: -11 gives -1.
void NumbersRenderer::SetColorByStatus(int32_t status) {
    const int32_t c = status % 10;
    if (c == 0) {
        blockC = kRed;
    } else if (c == 1) {
        // Tens of 4 to 6 are the critical looks, so 41 is yellow while 11 and 31 are white.
        blockC = status >= 40 && status <= 69 ? kYellow : kWhite;
    } else if (c == -1) {
        // A monster-side miss: without this a reused block would keep its last colour.
        blockC = kWhite;
    }
}

void NumbersRenderer::SetLookByStatus(int32_t status) {
    const bool own = status % 10 == 0;
    switch (status / 10) {
        case -1:
            // Misses set their size too, else a reused block keeps the last one's.
            scaleVar = 1.0f;
            if (missBlock) missBlock->color = blockC;
            // Replaces the passed number, as Render takes -1 to mean a miss.
            value = -1;
            break;
        case 1: scaleVar = 0.8f; benefit = own ? 2 : 1; break;
        case 2: scaleVar = 1.6f; benefit = 2; break;
        case 3: scaleVar = 2.2f; benefit = own ? 2 : 3; break;
        case 4: scaleVar = 1.0f; benefit = 1; isCri = true; break;
        case 5: scaleVar = 2.0f; benefit = 2; isCri = true; break;
        case 6: scaleVar = 2.5f; benefit = 3; isCri = true; break;
        case 10: scaleVar = 2.0f; benefit = 4; blockC = healC; break;
        default:
            DebugUtil::Log("color exception!!!");
            blockC = kBlack;
            break;
    }
}

// A miss shows its mark alone, and zero shows one digit without a backing or benefit mark. Zero
// needs its own branch because the counting loop below would find no digits in it.
void NumbersRenderer::Render() {
    for (const auto& place : numberRenderers) {
        if (place && place->image) place->image->color = blockC;
    }
    if (value == -1) {
        Show(missBlock.Get(), true);
        return;
    }
    if (value == 0) {
        if (NumberRenderer* place = Place(kAnchorPlace)) {
            place->SetValue(0);
            Show(place->image.Get(), true);
        }
        return;
    }
    // Larger numbers (and negative ones) draw nothing; the block still lives out its time.
    if (value < 0 || value >= 100000) return;
    int32_t digits = 0;
    for (int32_t rest = value; rest > 0; rest /= 10) ++digits;
    ShowDigits(digits);
}

// Expects 1 to 5 digits, as the count indexes `kLayouts`. It works from the ones digit leftwards:
// 375 starts at place 1, so 5 goes to place 3, 7 to place 2 and 3 to place 1. A missing place
// loses just its own digit, since the loop step still divides.
void NumbersRenderer::ShowDigits(int32_t digits) {
    const DigitLayout& layout = kLayouts[digits - 1];
    int32_t rest = value;
    for (int32_t k = digits - 1; k >= 0; --k, rest /= 10) {
        NumberRenderer* place = Place(layout.firstPlace + k);
        if (!place) continue;
        place->SetValue(rest % 10);
        Show(place->image.Get(), true);
    }
    if (isCri && criBack) {
        Show(criBack.Get(), true);
        // Even counts are centred between places 2 and 3, so the backing moves to `bPos`; odd
        // counts are centred on place 2 and use its home position.
        if (digits % 2 == 0 && bPos) criBack->Owner()->SetPosition(bPos->Position());
        else criBack->Owner()->SetLocalPosition(backOriginPos);
    }
    ShowBenefit(layout.interval);
}

void NumbersRenderer::ShowBenefit(int32_t interval) {
    engine::SpriteRenderer* mark = benefit == 1 ? down.Get() : benefit == 3 ? up.Get() : benefit == 4 ? heal.Get()
                                                                                                        : nullptr;
    if (!mark) return;
    Show(mark, true);
    mark->color = blockC;
    // Three digits have an interval of 2, which puts the mark 0.28 left of the anchor place.
    mark->Owner()->SetLocalPosition(bcPos - glm::vec3(kMarkStep * static_cast<float>(interval), 0.0f, 0.0f));
}

// Holds the original scale for two frames, jumps to `scaleVar` on the third, then shrinks by 3% a
// frame down to half the original. From a `scaleVar` of 1 that takes 23 shrinks. Clearing `life`
// there lets LateUpdate end the block early.
void NumbersRenderer::Pumping() {
    Owner()->SetPosition(Owner()->Position() + glm::vec3(0.0f, 1.0f, 0.0f) * engine::Time::DeltaTime());
    if (varStep < 2) {
        ++varStep;
    } else if (varStep == 2) {
        ++varStep;
        Owner()->SetLocalScale(originScale * scaleVar);
    } else if (Owner()->LocalScale().x > originScale.x * 0.5f) {
        Owner()->SetLocalScale(Owner()->LocalScale() * kShrink);
    } else {
        life = 0.0f;
    }
}

// Adds to Pumping, so the block climbs at 3 units a second in total. The extra shrink stops at the
// original scale, and Pumping alone takes it further down.
void NumbersRenderer::Moving() {
    Owner()->SetPosition(Owner()->Position() + glm::vec3(0.0f, kSecondRise, 0.0f) * engine::Time::DeltaTime());
    if (Owner()->LocalScale().x <= originScale.x) return;
    glm::vec3 scale = Owner()->LocalScale() * kSecondShrink;
    if (scale.x < originScale.x) scale = originScale;
    Owner()->SetLocalScale(scale);
}

void NumbersRenderer::LateUpdate() {
    if (isUp) Moving();
    Pumping();
    // Subtracting after Pumping lets a life it has just cleared fall below zero in the same frame.
    life -= engine::Time::DeltaTime();
    if (life < 0.0f) {
        InitInfo();
        Owner()->SetActive(false);
    }
}
