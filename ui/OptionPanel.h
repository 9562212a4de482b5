#pragma once
// The options board: quit, the damage-number switch, the coupon input, the Google
// account link, the display language and the credits. Questions and results go
// through the popup. A player who may not skip the tutorial yet does not see it.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

class OptionPanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> optionBoard;
    engine::Ref<engine::Image> damageBtn;
    // Index 0 English, 1 Korean, 2 Japanese.
    std::vector<engine::Ref<engine::Image>> languageBtns;
    engine::Ref<engine::Button> linkBtn;
    // Shown only while the account is not linked.
    engine::Ref<engine::SceneObject> accountLinkBtn;
    // The credits board and its two texts.
    engine::Ref<engine::SceneObject> thanksBtn;
    std::vector<engine::Ref<engine::Text>> thanksT;
    // Developer controls bound in the scene; the third shows the invincibility flag.
    std::vector<engine::Ref<engine::Image>> skipBattleButtons;
    FIELDS(optionBoard, damageBtn, languageBtns, linkBtn, accountLinkBtn, thanksBtn, thanksT, skipBattleButtons)

    // The switch's colour as laid out.
    glm::vec4 ogMenuC{1.0f};
    int32_t curLanguage = 0;
    // From the start of a sign-in until the link's outcome: no second link is sent.
    bool isLinking = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // 1 quit, 2 damage-number switch, 3 coupon input, 4 and 5 account link.
    void RunOptionMenu(int type);
    void ChangeLanguige(int type);
    void NoticeLinkAccount();
    void ShowThanksBoard(bool show);
    void ShowOption(bool show);
    void RunAccountLink();
    // 0 failed, 1 signed in now, 2 already signed in.
    void OnGoogleAuth(int step);
    void SetAccountLinkButton(bool isComplete);
    void CheckAcountLink();
    void SetDamageButton(bool show);
    void SetGodBodyToggle();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunOptionMenu", &OptionPanel::RunOptionMenu);
        t.Add("ChangeLanguige", &OptionPanel::ChangeLanguige);
        t.Add("NoticeLinkAccount", &OptionPanel::NoticeLinkAccount);
        t.Add("ShowThanksBoard", &OptionPanel::ShowThanksBoard);
        t.Add("ShowOption", &OptionPanel::ShowOption);
        t.Add("SetGodBodyToggle", &OptionPanel::SetGodBodyToggle);
    }

private:
    int linkListener = 0;
};

// A small board that stops game time while it shows; nothing opens it yet.
class AlarmPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> subJectT;
    engine::Ref<engine::Text> commentT;
    engine::Ref<engine::Button> neverBtn;
    engine::Ref<engine::Button> confirmBtn;
    FIELDS(face, subJectT, commentT, neverBtn, confirmBtn)

    bool isLoaded = false;

    void Init() {}
    void ShowAlarm(int aid);
    void HideAlarm();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowAlarm", &AlarmPanel::ShowAlarm);
        t.Add("HideAlarm", &AlarmPanel::HideAlarm);
    }
};
