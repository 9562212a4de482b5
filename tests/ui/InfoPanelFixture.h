/*
 * Supplies the data and the building blocks for tests of the information panels. SetUp loads the
 * small tables below in place of the usual ones, then adds the mini tip; a test next creates
 * plants or avatars, builds a panel and reads it back through EquipShown and SkillIconsShown. The
 * tables depend on one another by id: a unit names its skills, a skill names its text, and a
 * unit's name is found under its id plus 100000. A new unit or skill therefore needs its text row
 * as well.
 */
#pragma once
// The screens fixture with a small unit, skill and text table for the information
// panels, and both panels laid out in code under the hub with the layout's names.
#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "player/UserData.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/InformationPanel.h"
#include "ui/MiniTip.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/SimpleBlink.h"

namespace infotest {

// Ranges (rangeV / 10000): 101 and 1101 21, 1102 20, 1103 and 102 0, 103 12345. Move speed
// (speedV % 10000 x 0.75) and attack speed (speedV / 10000) in tenths; an avatar's cool time
// is its subNum (0 for 102, 25 for 103); names are texts
// id + 100000; harvest amplifiers from profit (element / 1000, gold % 1000).
inline constexpr const char* kUnits = R"({"companions":[
  {"id":101,"weight":101,"rangeV":210000,"rankCap":5,"subNum":1,"face":101,"skills":[5001],"skLvs":[2],
   "elValue":4,"speedV":120020},
  {"id":102,"weight":101,"rangeV":0,"rankCap":3,"subNum":0,"face":102,"elValue":2,"speedV":100000},
  {"id":103,"weight":101,"rangeV":123450000,"rankCap":5,"subNum":25,"face":103,"elValue":5,"speedV":10020},
  {"id":1101,"weight":102,"rangeV":210030,"atkV":1250,"setType":3,"rankCap":3,"subNum":4,"face":1101,
   "skills":[5001,0,5002],"skLvs":[1,0,3],"elValue":11,"speedV":120020,"profit":5003},
  {"id":1102,"weight":102,"rangeV":200030,"rankCap":5,"subNum":2,"face":1102,"elValue":21,"speedV":80027,
   "profit":1001},
  {"id":1103,"weight":102,"rangeV":0,"atkV":1250,"setType":8,"rankCap":5,"subNum":1,"face":1103,"elValue":31,
   "speedV":80000,"profit":1001},
  {"id":9150,"weight":101,"rankCap":5,"subNum":1,"face":9150,"elValue":0}]})";

// Skills with a textId take their name from the text table, so 5001 leads to text 905 and shows
// "skill905". The 90xx rows carry only a power, each with a different value, so a mix-up between
// them shows.
inline constexpr const char* kSkills = R"({"skills":[
  {"id":101,"textId":901},{"id":102,"textId":902},{"id":5001,"textId":905},{"id":5002,"textId":906},
  {"id":8001,"textId":907},
  {"id":9001,"power":11},{"id":9011,"power":12},{"id":9021,"power":13},{"id":9031,"power":14},
  {"id":9041,"power":15},{"id":9051,"power":16},{"id":9061,"power":17}]})";

// Extends the fixture's usual text table instead of replacing it, so texts used by the screens
// around the panels stay available.
inline std::string Texts() {
    std::string table = uitest::TextTable();
    std::string rows;
    const auto add = [&rows](int32_t id, const std::string& value) {
        rows += R"(,{"id":)" + std::to_string(id) + R"(,"type":0,"value":[")" + value + R"("]})";
    };
    for (int32_t id : {1, 53, 800000, 1000074, 1000075, 1000076, 1000122, 1000126, 1010050, 1010051, 1010052, 1010251, 1011006}) add(id, uitest::Label(id));
    // The placeholders are separated by bars, so a test sees each argument and its position in the
    // result.
    add(1011003, "#1011003 {0}|{1}|{2}|{3}");
    add(1011004, "#1011004 {0}|{1}|{2}");
    add(1011005, "#1011005 {0}");
    // Unit 101 gets text 100101 with the value "unit101".
    for (int32_t id : {101, 102, 103, 1101, 1102, 1103, 9150}) add(100000 + id, "unit" + std::to_string(id));
    for (int32_t id : {901, 902, 905, 906, 907}) add(id, "skill" + std::to_string(id));
    // Inserts the rows just before the last two characters, which must be the brackets closing the
    // list and the object. Each row begins with a comma, so the table must already hold at least
    // one row and must not end in a line break.
    table.insert(table.size() - 2, rows);
    return table;
}

// The exp that reaches a unit level exactly.
inline int32_t ExpOfLevel(int32_t level) { return level <= 1 ? 0 : GameUtil::levelCaps[static_cast<size_t>(level - 1)]; }

class InfoPanelFixture : public screentest::ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/companion_table", kUnits}, {"tables/skill_table", kSkills},
                   {"tables/text_table_en", Texts()}});
        GameUtil::MakeSeed();
        // Three equal entries, so indexes 0 to 2 give the same values.
        Data().specs.specParams.assign(3, SpecParam{0, 1, 0, 97, 0, 1, 0, 10});
        // The tip is built on the hub, so this has to follow SetUpWith.
        MakeTip();
    }

    // Adds the plant to the user's data and then sets its exp, so a test can ask for an exact
    // level with ExpOfLevel.
    std::shared_ptr<PlantData> Plant(int64_t id, int32_t unitId, int8_t rank, int32_t exp = 0) {
        std::shared_ptr<PlantData> plant = User().AddNewPlant(id, unitId, rank);
        plant->exp = exp;
        return plant;
    }
    // The avatar is added first so that FindAvatar has an entry to point to; the pointer is used
    // without a check. The result is a reference, so a test can go on changing that entry.
    AvatarData& Avatar(int32_t id, int8_t rank, int32_t exp) {
        User().AddAvatar(id);
        AvatarData* avatar = nullptr;
        User().FindAvatar(id, avatar);
        avatar->rank = rank;
        avatar->exp = exp;
        return *avatar;
    }

    void MakeTip() { tip = MakeMiniTip(*hub); }

    // The skill icon template and its parts.
    SkillTip* MakeSkillIcon(engine::SceneObject* parent) {
        engine::SceneObject* object = Object("tips", parent, {60.0f, 60.0f});
        object->SetPosition({100.0f, 400.0f, 0.0f});
        object->AddComponent<engine::Image>();
        auto* skill = object->AddComponent<SkillTip>();
        // The icon is the image on the tip's own object, so that component has to be added before
        // this line.
        skill->skillIcon = object->GetComponent<engine::Image>();
        skill->skillLvT = TextAt("skillLvT", object);
        skill->actionTag = ImageAt("actionTag", object);
        skill->backLight = Object("backLight", object);
        return skill;
    }

    // Five buttons 100 apart under a group at x 500.
    std::vector<engine::Ref<EquipButton>> MakeEquipRow(engine::SceneObject* parent) {
        engine::SceneObject* group = Object("equipGroup", parent);
        // With the group at x 500 and steps of 100, the buttons stand at x 500, 600, 700, 800 and
        // 900. The list has the same order from left to right.
        group->SetPosition({500.0f, 200.0f, 0.0f});
        std::vector<engine::Ref<EquipButton>> buttons;
        for (int k = 0; k < 5; ++k) {
            engine::SceneObject* object = Object("equipBtns" + std::to_string(k), group);
            object->SetLocalPosition({100.0f * static_cast<float>(k), 0.0f, 0.0f});
            auto* button = object->AddComponent<EquipButton>();
            button->lvT = TextAt("lvT", object);
            button->itemImg = ImageAt("itemImg", object);
            button->baseImg = ImageAt("baseImg", object);
            button->selectFrame = Object("selectFrame", object);
            buttons.push_back(button);
        }
        return buttons;
    }

    // The images are named by index, name0 to name4, and listed in that order, so a rating can be
    // checked star by star.
    std::vector<engine::Ref<engine::Image>> MakeStars(const std::string& name, engine::SceneObject* parent) {
        std::vector<engine::Ref<engine::Image>> stars;
        for (int k = 0; k < 5; ++k) stars.push_back(ImageAt(name + std::to_string(k), parent));
        return stars;
    }

    // A work screen's close button, its blink switched off until the first visit.
    engine::SceneObject* BlinkingClose(engine::SceneObject* parent) {
        engine::SceneObject* close = Object("cancelBtn", parent);
        ImageAt("image", close);
        auto* blink = close->AddComponent<SimpleBlink>();
        blink->bType = SimpleBlink::BlinkType::Image;
        blink->SetEnabled(false);
        return close;
    }

    InformationPanel* MakeInfoPanel();
    PlayerInfoPanel* MakePlayerPanel();

    // Shown equipment: "locked", "free" or "+level" per visible button.
    template <class Panel>
    std::vector<std::string> EquipShown(const Panel& panel) const {
        // Hidden buttons are left out, so an entry's place in the result need not be the button's
        // index. A row of a +3 item, a free slot, a locked slot and two hidden buttons gives "+3",
        // "free", "locked".
        std::vector<std::string> shown;
        for (const auto& button : panel.equipBtns) {
            if (!button->Owner()->ActiveSelf()) continue;
            if (button->useStep == 2) shown.push_back("locked");
            else if (button->useStep == 1) shown.push_back("free");
            else shown.push_back(button->lvT->text);
        }
        return shown;
    }
    template <class Panel>
    std::vector<int32_t> SkillIconsShown(const Panel& panel) const {
        // Icons that are switched off are skipped, since the list can hold more icons than the
        // current unit shows.
        std::vector<int32_t> ids;
        for (const auto& icon : panel.tips) {
            if (icon->Owner()->ActiveSelf()) ids.push_back(icon->id);
        }
        return ids;
    }

    // Set by MakeTip during SetUp; the object belongs to the scene, not to the fixture.
    MiniTip* tip = nullptr;
};

}  // namespace infotest
