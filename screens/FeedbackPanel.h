/*
 * Describes one feedback card and the panel that pages through a list of them. The record's type
 * picks the filler, and its optional strings decide which of the switched stat groups appear.
 * Texts, buttons and pictures are listed in FIELDS, while the group objects are not and are looked
 * up from the texts on first load. The paging methods share the list, the step and the pumping and
 * force flags, so a change to one of these affects them all.
 */
#pragma once
// The news card carousel: cards about something that just opened or grew (chapters,
// help points, units, the player, a garden structure), paged with back and next. A
// list of more than one card must be read through before the close button shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

// One card; a string left empty (nullopt) is not shown.
struct FeedParam {
    // Zone, Lab and Help have their own fillers; the other values go through the unit filler,
    // which adds lines only for User, Avata and Companion.
    enum class FeedbackType {
        None = 0, User = 1, Avata = 2, Companion = 3, Zone = 4, Office = 5, Lab = 6, Fuel = 7, Well = 8,
        Silo = 9, SeedGenerator = 10, StoneForge = 11, Fertilizer = 12, Help = 13,
    };

    FeedbackType type = FeedbackType::None;
    engine::Sprite face;
    std::optional<std::string> unlockS, name, lvS, atkS, hpS, countS, skillS, structS, fuelS, wellS, vegeS;
};

class FeedbackPanel : public engine::Behaviour {
public:
    using FeedbackType = FeedParam::FeedbackType;

    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> nameT, levelT, unlockT;
    engine::Ref<engine::Text> atkT;
    // Parent object of atkT, found by InitLoad; hiding it hides everything under it along with the
    // text. The other groups set there work the same way.
    engine::Ref<engine::SceneObject> atkSpr;
    engine::Ref<engine::Text> hpT;
    engine::Ref<engine::SceneObject> hpSpr;
    engine::Ref<engine::Text> growCountT;
    engine::Ref<engine::SceneObject> countSpr;
    engine::Ref<engine::Text> growTimeT;
    engine::Ref<engine::SceneObject> gTimeSpr;
    engine::Ref<engine::Text> farmSkillT;
    engine::Ref<engine::SceneObject> farmSkillSpr;
    engine::Ref<engine::Text> structCapT;
    engine::Ref<engine::SceneObject> structCapSpr;
    engine::Ref<engine::Text> fuelT;
    engine::Ref<engine::SceneObject> fuelSpr;
    engine::Ref<engine::Text> wellT;
    engine::Ref<engine::SceneObject> wellSpr;
    engine::Ref<engine::Text> vegeT;
    engine::Ref<engine::SceneObject> vegeSpr;
    // Drawn for Zone and Help cards in place of the record's own face.
    engine::Sprite mapSpr, helpSpr;
    engine::Ref<engine::Button> backBtn, nextBtn, closeBtn;
    engine::Ref<engine::SceneObject> card;
    FIELDS(face, nameT, levelT, unlockT, atkT, hpT, growCountT, growTimeT, farmSkillT, structCapT, fuelT, wellT,
           vegeT, mapSpr, helpSpr, backBtn, nextBtn, closeBtn, card)

    bool isPumping = false;
    std::vector<FeedParam> feedbacks;
    // Zero-based index into feedbacks; the page turns keep it between 0 and the last card.
    int32_t curStep = 0;
    // Set by a list of more than one card and cleared on reaching its last card.
    bool isForce = false;
    bool isLoaded = false;

    void OnDisable() override;

    void SetFeedbacks(std::vector<FeedParam> feeds);
    void ShowFeedbacks();
    // Replaces the whole list with this one record, so a list being paged is lost.
    void ShowLabFeedback(FeedParam param);
    void MoveNext();
    void MoveBack();
    void CloseFeedbacks();

    void InitLoad();
    void SetCard(int32_t step);
    void SetZoneCard(const FeedParam& param);
    void SetHelpPointCard(const FeedParam& param);
    void SetUnitCard(const FeedParam& param);
    void SetStructCard(const FeedParam& param);
    void SetSpecIcons(const FeedParam& param);
    void SetForceSetting(bool reset);
    engine::Routine PumpingCard();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("MoveNext", &FeedbackPanel::MoveNext);
        t.Add("MoveBack", &FeedbackPanel::MoveBack);
        t.Add("CloseFeedbacks", &FeedbackPanel::CloseFeedbacks);
        t.Add("ShowFeedbacks", &FeedbackPanel::ShowFeedbacks);
    }

private:
    // The name line, face, level line and stat groups every card draws.
    void DrawHead(const FeedParam& param, const engine::Sprite& picture, const std::optional<std::string>& level);
    void ShowPaging(bool show);
};
