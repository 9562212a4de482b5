/*
 * Supplies the canned tables and the popup and hub objects that the interface tests run against.
 * TableFor answers the content loader with one JSON string per table path, and most texts spell
 * out their own id and arguments, so a test can tell from the screen which message was shown.
 * MakePopup builds a MessagePanel with its buttons wired to its handlers, and MakeHub hangs it
 * under a UIManager that stays inactive until its fields are filled. Object names matter as much
 * as fields, because the tests reach controls by path.
 */
#include "tests/ui/UiFixture.h"

#include <string>

#include "engine/object/SceneObject.h"

namespace uitest {

namespace {

// Appends one row, with a comma only when rows already exist. The value goes into the JSON
// unescaped, so it must not hold quotes or backslashes.
void AddText(std::string& out, int32_t id, const std::string& value) {
    if (!out.empty()) out += ",";
    out += R"({"id":)" + std::to_string(id) + R"(,"type":0,"value":[")" + value + R"("]})";
}

// The listener keeps a Ref to the panel and tests it before calling the handler, so a click does
// nothing once that Ref is empty.
engine::Button* AddButton(engine::SceneObject* parent, const char* name, MessagePanel* panel,
                          void (MessagePanel::*handler)()) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    // LabelOf reads the button path plus "/label", so this name must stay as it is.
    engine::SceneObject* label = engine::SceneObject::Create("label", object);
    label->AddComponent<engine::Text>();
    engine::Ref<MessagePanel> target(panel);
    button->onClick.AddListener([target, handler] {
        if (target) (target.Get()->*handler)();
    });
    return button;
}

}  // namespace

// Texts used with arguments get the pattern that Fmt rebuilds: 1010604 becomes "#1010604
// {0}|{1}|{2}|{3}". Plain captions get Label's form, such as "#1001". A text a test needs must
// have a row here, in the form its check expects.
std::string TextTable() {
    std::string rows;
    for (int32_t id : {11, 1001, 1002, 1003, 1013, 1004, 1021, 1022, 1023, 1024, 1010611, 1000022, 1000157, 1011202, 1011204, 1011205, 1011206}) {
        AddText(rows, id, Label(id));
    }
    for (int32_t id : {1010005, 1010006, 1010007, 1010008, 1010018}) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    // 1010611 is left out because the list of plain labels above already gives it a row; this
    // keeps the id to a single entry.
    for (int32_t id = 1010500; id < 1010900; ++id) if (id != 1010611) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    for (int32_t id = 1030100; id <= 1030210; ++id) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    // Item names sit at 500000 plus the item number, so 500084 reads "item84".
    for (int32_t id = 1; id <= 120; ++id) AddText(rows, 500000 + id, Item(id));
    // The name of the one relic in the equip table, which refers to it by this nameId.
    AddText(rows, 600001, "relic1");
    AddText(rows, 300101, "Chapter101");
    AddText(rows, 300102, "Chapter102");
    // The chapter map's guide.
    for (int32_t id : {1019001, 1019002}) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    for (int32_t id : {1011008, 1011009, 1011012, 1011015}) AddText(rows, id, Label(id));
    for (int32_t id : {1011013, 1011014}) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    AddText(rows, 106, "#106 {0}|{1}|{2}|{3}");
    // These two are real time patterns and do not show their id, so the filled text reads like "5m
    // 3s".
    AddText(rows, 101, "{0}m {1}s");
    AddText(rows, 102, "{0}h {1}m");
    for (int32_t id : {1010201, 1010208, 1010373}) AddText(rows, id, "#" + std::to_string(id) + " {0}|{1}|{2}|{3}");
    AddText(rows, 1010374, Label(1010374));
    // The friends lists and the equipment editor.
    for (int32_t id = 1000100; id <= 1000121; ++id) AddText(rows, id, Label(id));
    for (int32_t id : {1000140, 1000141, 1000148}) AddText(rows, id, Label(id));
    // The lines that the talk table refers to by commentId.
    for (int32_t id = 1070101; id <= 1070103; ++id) AddText(rows, id, Label(id));
    // The options board and the representative picker.
    for (int32_t id : {1000138, 1010131, 1010132, 1010254}) AddText(rows, id, Label(id));
    for (int32_t id = 1030300; id <= 1030303; ++id) AddText(rows, id, "warning" + std::to_string(id - 1030300));
    return R"({"textList":[)" + rows + "]}";
}

// Ids 1001 to 1010 get two comments each, told apart by a letter: 1001 has "v1001a" and "v1001b".
// Id 101 has four.
std::string DialogTable() {
    std::string rows;
    for (int32_t id = 1001; id <= 1010; ++id) {
        if (!rows.empty()) rows += ",";
        rows += R"({"id":)" + std::to_string(id) + R"(,"comments":["v)" + std::to_string(id) + R"(a","v)" +
                std::to_string(id) + R"(b"]})";
    }
    // The leading comma is valid because the loop above has always added rows by now.
    rows += R"(,{"id":101,"comments":["at max","line one","line two","line three"]})";
    return R"({"dialogs":[)" + rows + "]}";
}

// Talk 101: a left line, a system line, a right line; 102: one left line; 103: a
// picture, then a picture whose sprite is missing.
std::string TalkTable() {
    // A row id is the talk number times 1000 plus the step, so 101002 is the second line of talk
    // 101. In rows of type 3 the commentId is a picture number rather than a text id.
    return R"({"talks":[{"id":101001,"type":0,"faceId":1,"commentId":1070101},)"
           R"({"id":101002,"type":2,"faceId":0,"commentId":1070102},)"
           R"({"id":101003,"type":1,"faceId":2,"commentId":1070103},)"
           R"({"id":102001,"type":0,"faceId":1,"commentId":1070101},)"
           R"({"id":103001,"type":3,"faceId":0,"commentId":1},{"id":103002,"type":3,"faceId":0,"commentId":9}]})";
}

// An unknown path gives an empty string, which the loader set in SetUp turns into "no table". A
// test that needs another table has to add its path here.
std::string TableFor(std::string_view path) {
    if (path == "tables/text_table_en") return TextTable();
    if (path == "tables/dialog_table_en") return DialogTable();
    if (path == "tables/equip_table") return R"({"equips":[{"id":1,"nameId":600001,"icon":"relic_1"}]})";
    if (path == "tables/zone_table") return R"({"zones":[{"id":901,"scene":"Farm_901"}]})";
    if (path == "tables/talk_table") return TalkTable();
    if (path == "tables/gift_table") {
        return R"({"gifts":[{"id":501,"type":100,"itemType":84,"itemNum":30,"couponStr":"GEMS30"},)"
               R"({"id":502,"type":100,"itemType":84,"itemNum":10,"couponStr":"USED10"}]})";
    }
    return {};
}

// Builds the popup's four layouts side by side under one object: message, dialog, nickname and
// notice. The names form the paths in kBase, kOk and the other constants, so they have to match
// those exactly, including the spelling "cancleBtn".
MessagePanel* UiFixture::MakePopup(engine::SceneObject* parent) {
    engine::SceneObject* object = engine::SceneObject::Create("MessagePanel", parent);
    auto* panel = object->AddComponent<MessagePanel>();
    engine::SceneObject* base = engine::SceneObject::Create("messageBase", object);
    panel->messageBase = base;
    panel->notice = engine::SceneObject::Create("notice", base)->AddComponent<engine::Text>();
    panel->confirmBtn = AddButton(base, "confirmBtn", panel, &MessagePanel::RunConfirm);
    panel->cancleBtn = AddButton(base, "cancleBtn", panel, &MessagePanel::RunCancle);
    panel->closeBtn = AddButton(base, "closeBtn", panel, &MessagePanel::HideMessagePanel);
    panel->nextBtn = AddButton(base, "nextBtn", panel, &MessagePanel::RunNext);
    engine::SceneObject* face = engine::SceneObject::Create("requestFace", base);
    panel->requestFace = face->AddComponent<engine::Image>();
    panel->requestLvT = engine::SceneObject::Create("requestLvT", face)->AddComponent<engine::Text>();
    for (int i = 0; i < 5; ++i) {
        // Pushed in order, so the index in the list equals the number in the object's name.
        panel->stars.push_back(
            engine::SceneObject::Create("stars" + std::to_string(i), face)->AddComponent<engine::Image>());
    }
    panel->curTip = engine::SceneObject::Create("curTip", base);
    engine::SceneObject* dialog = engine::SceneObject::Create("dialogBase", object);
    panel->dialogBase = dialog;
    panel->infoDialog = engine::SceneObject::Create("infoDialog", dialog)->AddComponent<engine::Image>();
    panel->dialogName = engine::SceneObject::Create("dialogName", dialog)->AddComponent<engine::Text>();
    panel->dialogComment = engine::SceneObject::Create("dialogComment", dialog)->AddComponent<engine::Text>();
    panel->changeDialog = AddButton(dialog, "changeDialog", panel, &MessagePanel::ShowVisitorInfomation);
    panel->closeDialog = AddButton(dialog, "closeDialog", panel, &MessagePanel::HideMessagePanel);
    engine::SceneObject* nick = engine::SceneObject::Create("nickBase", object);
    panel->nickBase = nick;
    panel->nickGuideT = engine::SceneObject::Create("nickGuideT", nick)->AddComponent<engine::Text>();
    panel->nickField = engine::SceneObject::Create("nickField", nick)->AddComponent<engine::InputField>();
    // Shares RunConfirm with the message layout's button, so the handler has to work for both
    // layouts.
    panel->nickConfirm = AddButton(nick, "nickConfirm", panel, &MessagePanel::RunConfirm);
    panel->nickConfirm->Owner()->SetLocalPosition(glm::vec3(540.0f, 760.0f, 0.0f));
    panel->nickConfirm->Owner()->GetComponent<engine::RectTransform>()->size = glm::vec2(300.0f, 100.0f);
    panel->nickCancle = AddButton(nick, "nickCancle", panel, &MessagePanel::RunCancle);
    // The notice: a title, five blocks of which 0, 3 and 4 hold texts, and its button.
    engine::SceneObject* notice = engine::SceneObject::Create("noticeBase", object);
    panel->noticeBase = notice;
    panel->alarmT = engine::SceneObject::Create("alarmT", notice)->AddComponent<engine::Text>();
    for (int block = 0; block < 5; ++block) {
        engine::SceneObject* sub = engine::SceneObject::Create("alarmSubTs" + std::to_string(block), notice);
        const int texts = block == 0 ? 2 : block == 3 ? 1 : block == 4 ? 3 : 0;
        for (int k = 0; k < texts; ++k) {
            engine::SceneObject::Create("alarmText" + std::to_string(k), sub)->AddComponent<engine::Text>();
        }
        // Blocks without texts are pushed too, which keeps the list index equal to the block
        // number.
        panel->alarmSubTs.push_back(sub);
    }
    // Both account buttons belong to the last block, so they can be added only after the loop has
    // made all five.
    AddButton(panel->alarmSubTs[4].Get(), "googleFirst", panel, &MessagePanel::AccountLinkGoogleFirst);
    AddButton(panel->alarmSubTs[4].Get(), "guestFirst", panel, &MessagePanel::AccountLinkGusetFirst);
    panel->noticeBtn = AddButton(notice, "noticeBtn", panel, &MessagePanel::RunNotice);
    // The panel itself is switched off, so it stays hidden when MakeHub activates the hub above
    // it.
    object->SetActive(false);
    return panel;
}

// Without a parent the hub goes under the fixture's canvas, which yields the path
// "Canvas/UIManager/MessagePanel/" that kPopup expects.
UIManager* UiFixture::MakeHub(UIManager::UseType type, engine::SceneObject* parent,
                              const std::function<void(UIManager&)>& configure) {
    engine::SceneObject* object = engine::SceneObject::Create("UIManager", parent ? parent : canvas);
    // Inactive before the component is added, so the hub does not wake with empty fields. Type,
    // popup and whatever configure sets are in place when SetActive(true) wakes it.
    object->SetActive(false);
    auto* made = object->AddComponent<UIManager>();
    made->uType = type;
    made->msgPanel = MakePopup(object);
    if (configure) configure(*made);
    object->SetActive(true);
    // Only the first hub is kept for Popup and the tests; later ones are reachable only through
    // the return value.
    if (!hub) hub = made;
    return made;
}

}  // namespace uitest
