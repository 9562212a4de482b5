// The title scene's message box: its kinds, its button and the maintenance window.
#include <string>

#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "tests/ui/UiFixture.h"
#include "ui/TitleMessageBox.h"

namespace uitest {
namespace {

// A text shown as it stands, with no arguments put in.
std::string Raw(int32_t id) { return "#" + std::to_string(id) + " {0}|{1}|{2}|{3}"; }

// Has to match the object names made in SetUp, since the driver finds objects by path.
const std::string kBox = "Canvas/TitleMessageBox/";

// Wires a message box the way the scene would: three text blocks, and one button whose click runs
// whatever action the box last chose. Tests show a kind of message, then look at the visible block
// or click the button and ask the device what happened.
class TitleMessageBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The device keeps opened links and the quit request globally, so they are cleared before
        // and after each test.
        engine::Device::Reset();
        engine::SceneObject* object = engine::SceneObject::Create("TitleMessageBox", canvas);
        // Starts hidden, so that showing it is the box's own doing.
        object->SetActive(false);
        box = object->AddComponent<TitleMessageBox>();
        box->constructCommentT = Block("construntMsg", "constructCommentT");
        box->errorCommentT = Block("errorMsg", "errorCommentT");
        box->updatedCommentT = Block("updateMsg", "updatedCommentT");
        engine::SceneObject* ok = engine::SceneObject::Create("confirmBtn", object);
        // The listener holds a checked reference rather than the raw pointer, so a click after the
        // box is gone does nothing.
        engine::Ref<TitleMessageBox> target(box);
        ok->AddComponent<engine::Button>()->onClick.AddListener([target] {
            if (target) target->RunConfirm();
        });
        box->btnT = engine::SceneObject::Create("btnT", ok)->AddComponent<engine::Text>();
    }
    void TearDown() override {
        engine::Device::Reset();
        UiFixture::TearDown();
    }

    // Puts the text inside a holder, because the box shows or hides whole blocks. Needs `box` to
    // be set already.
    engine::Text* Block(const char* block, const char* text) {
        engine::SceneObject* holder = engine::SceneObject::Create(block, box->Owner());
        return engine::SceneObject::Create(text, holder)->AddComponent<engine::Text>();
    }

    // The one block shown, or "" when none is.
    std::string ShownBlock() {
        // Names are joined, so two blocks shown at once give a string that matches no expected
        // name.
        std::string shown;
        for (const char* block : {"construntMsg", "errorMsg", "updateMsg"}) {
            if (driver.IsShown(kBox + block)) shown += block;
        }
        return shown;
    }

    TitleMessageBox* box = nullptr;
};

// Kinds 2 and 4 share a block and an action but differ in text. Only kind 3 puts an argument into
// its text; the others keep their placeholders as they stand.
TEST_F(TitleMessageBoxTest, KindsShowTheirBlockAndText) {
    struct Case {
        int32_t type;
        std::string block, text;
        TitleMessageBox::ConfirmAction action;
    } cases[] = {
        {1, "construntMsg", Raw(1010005), &TitleMessageBox::QuitGame},
        {2, "errorMsg", Raw(1010006), &TitleMessageBox::HidePanel},
        {3, "updateMsg", Fmt(1010007, Label(11)), &TitleMessageBox::MoveToUpdateLink},
        {4, "errorMsg", Raw(1010008), &TitleMessageBox::HidePanel},
    };
    // The box is not closed between kinds, so each one must also hide the block of the kind before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        box->ShowTitleMessageBox(c.type, "https://store.example.com/farm");
        EXPECT_TRUE(driver.IsShown("Canvas/TitleMessageBox"));
        EXPECT_EQ(ShownBlock(), c.block);
        EXPECT_EQ(Shown(kBox + c.block + "/" + (c.block == "construntMsg" ? "constructCommentT"
                                                 : c.block == "errorMsg"   ? "errorCommentT"
                                                                           : "updatedCommentT")),
                  c.text);
        EXPECT_EQ(Shown(kBox + "confirmBtn/btnT"), Label(1001));
        EXPECT_TRUE(box->confirmAction == c.action);
    }
    // An unknown kind shows the box as it was.
    box->Owner()->SetActive(false);
    // Kind 4 came last, so its block and its action are what remain.
    box->ShowTitleMessageBox(9, "");
    EXPECT_TRUE(driver.IsShown("Canvas/TitleMessageBox"));
    EXPECT_EQ(ShownBlock(), "errorMsg");
    EXPECT_TRUE(box->confirmAction == &TitleMessageBox::HidePanel);
}

TEST_F(TitleMessageBoxTest, TheButtonQuitsClosesOrOpensTheLink) {
    box->ShowTitleMessageBox(2, "");
    // The ASSERT ends the test if the button cannot be clicked, since the checks after it would
    // mean nothing.
    ASSERT_TRUE(driver.Click(kBox + "confirmBtn"));
    EXPECT_FALSE(driver.IsShown("Canvas/TitleMessageBox"));
    // Closing an error must not quit; the flag is still clear because the kind that quits comes
    // last in this test.
    EXPECT_FALSE(engine::Device::QuitRequested());

    // The link is handed over when the box is shown and used only on the click. The box stays open
    // afterwards.
    box->ShowTitleMessageBox(3, "https://store.example.com/farm");
    ASSERT_TRUE(driver.Click(kBox + "confirmBtn"));
    EXPECT_EQ(engine::Device::OpenedLinks(), std::vector<std::string>{"https://store.example.com/farm"});
    EXPECT_TRUE(driver.IsShown("Canvas/TitleMessageBox"));
    // No link, or one that is neither a web page nor the store, opens nothing.
    for (const char* url : {"", "file:///etc/passwd"}) {
        box->ShowTitleMessageBox(3, url);
        ASSERT_TRUE(driver.Click(kBox + "confirmBtn"));
        // Still the one link opened above, so neither of these was added.
        EXPECT_EQ(engine::Device::OpenedLinks().size(), 1u) << url;
    }

    // The action was last set to the update link, so showing kind 1 must replace it before the
    // click.
    box->ShowTitleMessageBox(1, "");
    ASSERT_TRUE(driver.Click(kBox + "confirmBtn"));
    EXPECT_TRUE(engine::Device::QuitRequested());
}

TEST_F(TitleMessageBoxTest, MaintenanceShowsTheLocalWindowAndQuits) {
    struct Case {
        int32_t offset;
        const char* start;
        const char* end;
    } cases[] = {{0, "22:13", "23:13"}, {9 * 3600, "07:13", "08:13"}, {-(5 * 3600 + 1800), "16:43", "17:43"}};
    // The timestamp is 22:13 in UTC. Nine hours ahead passes midnight and gives 07:13; five and a
    // half hours behind gives 16:43, which also covers offsets that are not whole hours.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Set before LocalTime is called, because the conversion to local hours uses it.
        engine::Device::SetUtcOffsetSeconds(c.offset);
        box->ShowMaintenanceMessageBox(TitleMessageBox::Maintenance, engine::Device::LocalTime(1700000000),
                                       engine::Device::LocalTime(1700000000 + 3600));
        EXPECT_EQ(ShownBlock(), "updateMsg");
        EXPECT_EQ(Shown(kBox + "updateMsg/updatedCommentT"), Fmt(1010018, c.start, c.end));
        EXPECT_TRUE(box->confirmAction == &TitleMessageBox::QuitGame);
    }
    // Another kind only shows the box.
    box->Owner()->SetActive(false);
    // The times passed here must not reach the text, which still shows the window of the last
    // case.
    box->ShowMaintenanceMessageBox(5, engine::Device::LocalTime(0), engine::Device::LocalTime(0));
    EXPECT_TRUE(driver.IsShown("Canvas/TitleMessageBox"));
    EXPECT_EQ(Shown(kBox + "updateMsg/updatedCommentT"), Fmt(1010018, "16:43", "17:43"));
}

}  // namespace
}  // namespace uitest
