#pragma once
// The scene's single modal popup. Every message, question, refusal and result goes
// through it, opened with a State (an integer every subsystem passes) or with an
// opener built for one caller. It has four layouts of which one is shown, no stack
// and no history: a new show replaces what it showed before.
//
// Action slots hold one of the panel's own handlers; a caller's follow-up travels in
// callbackAction / callbackAction2. While the confirm pump runs (isPump) every
// button handler ignores presses, so one press confirms once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "player/TokenType.h"
#include "ui/ForbiddenNicks.h"

#include "garden/SeedPanel.h"
#include "screens/PostCard.h"
#include "screens/RoulettePanel.h"

struct ShopContent;
struct RobData;
enum class FirstCheck : int32_t;

class MessagePanel : public engine::Behaviour {
public:
    enum class State : int32_t {
        Close = 0, NotEnoughGold = 1, NotEnoughGem = 2, NotEnoughEarthElement = 3, NotEnoughMStone = 4,
        NotEnoughTarget = 5, LevelTooLow = 6, ItemOverSelect = 7, ToBeUpdate = 8, SuccessGrowCap = 9,
        SuccessRankUp = 10, BuyGem = 11, InvalidUnitSlot = 12, UnitSlotFull = 13, ShowAdvertising = 14,
        SelectUnits = 15, InvalidSelectUnit = 16, NotEnoughPlantBag = 17, NotEnoughChip = 18,
        ChangedPortrait = 19, NotEnoughPortal = 20, NotEnoughTimeStone = 21, ReturnTitle = 22,
        InvalidStruct = 23, QuitGame = 24, InvalidCoupon = 25, UsedCoupon = 26, LanguigeEng = 27,
        LanguigeKor = 28, LanguigeJpn = 29, FriendCapacityFull = 30, NoMission = 31, NotUseBattlePotion = 32,
        GetVariousItems = 33, RejectFullStamina = 34, GetPeriodItems = 35, FailedPurchase = 36,
        BattleItemEmpty = 37, FirstVisitFriend = 38, CanNotUseShop = 39, SuccessLinkAccount = 40,
        NoticeLinkAccount = 41, CheckAccountLink = 42, GetElementSeed = 43, CanNotPurchase = 44,
        AccountLinkPlatform = 45, AccountLinkGuest = 46, NotEnoughEquipSlot = 47, InvalidEquipSlot = 48,
        UseEditEquip = 49, UseEquipItem = 50, NotEnoughCoinSeed = 51, UpgradeUnit = 52, RankUpUnit = 53,
        InvalidLevelUp = 54, NotEnoughUnit = 55, InvalidDeckUnit = 56, NotEnoughStamina = 57,
        BuyUnlockGrid = 58, EmptyGridSave = 59, InvalidPlantedUnit = 60, CheckSaveEdit = 61,
        StartTutorial = 62, CompleteTutorial = 63, CanNotPlanting = 64, FirstPlanting = 65, FirstParty = 66,
        SelectRescanMode = 67, InvalidHoldUnit = 68, GetGiftBox = 69, EnemyInfo = 70,
        StartAutoComplete = 71, InvalidAvatarUse = 72,
    };
    static constexpr int32_t StateCount = 73;

    using ConfirmAction = void (MessagePanel::*)();
    using CancleAction = ConfirmAction;
    using NextAction = ConfirmAction;
    using NoticeAction = ConfirmAction;
    using CallbackAction = std::function<void()>;
    using CallbackAction2 = std::function<void()>;

    // What a result opener was last asked to show, for the callers that check it.
    enum class Result { None, Buy, Get, AddItem, AddUnit };
    enum class InputType : int32_t { Nick = 0, Coupon = 1 };
    enum class NoticeType { StartFarmTuto = 0, EndFarmTuto = 1, AccountChange = 2, AccountConflict = 3 };

    // Layouts: exactly one is active while the panel shows.
    engine::Ref<engine::SceneObject> messageBase;
    engine::Ref<engine::SceneObject> dialogBase;
    engine::Ref<engine::SceneObject> nickBase;
    engine::Ref<engine::SceneObject> noticeBase;
    // The message layout's controls; each button's label is its first child text.
    engine::Ref<engine::Text> notice;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancleBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Image> requestFace;
    engine::Ref<engine::Text> requestLvT;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::SceneObject> curTip;
    // Set in the scene only: the close button then does nothing.
    bool closeLock = false;
    // The dialogue layout: the speaker's face, name and line; the rank-up control shows
    // only for an own unit at its maximum level.
    engine::Ref<engine::Image> infoDialog;
    engine::Ref<engine::Text> dialogName;
    engine::Ref<engine::Text> dialogComment;
    engine::Ref<engine::Button> changeDialog;
    engine::Ref<engine::Button> closeDialog;
    // The input layout: one line of text; its guide also carries every refusal.
    engine::Ref<engine::InputField> nickField;
    engine::Ref<engine::Text> nickGuideT;
    engine::Ref<engine::Button> nickConfirm;
    engine::Ref<engine::Button> nickCancle;
    // The notice layout: a title and one sub-block per notice kind, whose texts are
    // filled in their order in the layout.
    engine::Ref<engine::Text> alarmT;
    std::vector<engine::Ref<engine::SceneObject>> alarmSubTs;
    engine::Ref<engine::Button> noticeBtn;
    FIELDS(messageBase, dialogBase, nickBase, noticeBase, notice, confirmBtn, cancleBtn, closeBtn, nextBtn,
           requestFace, requestLvT, stars, curTip, closeLock, infoDialog, dialogName, dialogComment, changeDialog,
           closeDialog, nickField, nickGuideT, nickConfirm, nickCancle, alarmT, alarmSubTs, noticeBtn)

    ConfirmAction confirmAction = nullptr;
    CancleAction cancelAction = nullptr;
    NextAction nextAction = nullptr;
    NextAction noticeAction = nullptr;
    CallbackAction callbackAction;
    CallbackAction2 callbackAction2;

    bool isCloseConfirm = false;
    bool isMatchCancel = false;
    bool isPump = false;
    bool isLoaded = false;

    engine::Ref<RoulettePanel> curRoulette;
    engine::Ref<SeedPanel> sPanel;
    engine::Ref<PostCard> curPost;
    int32_t curSellGold = 0;
    std::string platformDefine;
    int32_t curNpc = 0;
    std::string curVisitorNick;
    // The input's confirm button as placed in the scene, kept at first-use set-up.
    glm::vec3 ogNickBtnPos{0.0f};
    ForbiddenNicks forbiddenPack;

    // The last state and number asked for, and the text last written to `notice`
    // (kept even when the layout has no text object).
    State curState = State::Close;
    int32_t curNumber = 0;
    std::string msgText;
    Result curResult = Result::None;
    TokenType resultToken = TokenType::NONE;
    // The notice the notice layout shows; none once another layout opens.
    std::optional<NoticeType> curNotice;

    void Awake() override;
    void OnDisable() override;

    // State-driven openers; Close hides the panel and does nothing else.
    void ShowMessagePanel(State stt);
    void ShowMessagePanel(State stt, int32_t a);
    void ShowConfirmMessagePanel(State stt);
    void ShowDelegateMessagePanel(State stt, int32_t a, CallbackAction del, bool isCanCancel);
    void ShowDoubleDelegateMessagePanel(State stt, CallbackAction del, CallbackAction2 del2);
    void ShowTutoGuideMessagePannel(State stt, CallbackAction del);
    // The nickname or coupon input.
    void ShowInputMessagePanel(InputType type);
    // Opens the notice layout; `bonusId` is not used.
    void ShowNoticeMessagePanel(NoticeType type, int32_t bonusId);

    // Purpose-built openers.
    void ShowBuyResult(TokenType type, int32_t value);
    void ShowGetResult(TokenType type, int32_t value);
    void ShowAddItemNotice(std::string_view nm, int32_t var);
    void ShowAddUnitNotice(std::string_view nm, int32_t type);
    void ShowConfirmBuyAction(const ShopContent& content);
    void ShowRouletteResult(int32_t item, int32_t num, RoulettePanel* roulette);
    void ShowRaidedMessagePanel(int32_t num, int32_t gold, int32_t el);
    void ShowDownedMessagePanel(CallbackAction del);
    void ShowRevengeMessagePanel(const RobData& rData, CallbackAction del, CallbackAction2 del2, bool isTuto);
    void ShowRemovePlantMessagePanel(int32_t unitId, int8_t rank, int32_t lv, CallbackAction del);
    void ShowSeedPanelNotice(SeedPanel* panel, int32_t type, int32_t element);
    void ShowEquipMessage(std::string_view desc, bool isEquip);
    void ShowPostDeleteNotice(PostCard* card);
    void ShowFirstGuideMessagePanel(FirstCheck type, int32_t unitId, std::string_view add);
    // Openers no screen calls yet; kept with the panel.
    void ShowSpriteMessagePanel(State stt, int32_t tid, std::string_view sprSt);
    void ShowDirectMessage(int32_t txtId);
    void ShowChangeRepreset(std::string_view nm);
    void ShowSellSeedCheck(int32_t g);
    void ShowTradeNotice(int32_t g);
    void ShowStartMissionMessagePanel(int32_t txtId, int32_t first, int32_t second);
    void ShowStartMissionMessagePanelLong(int32_t txtId, int64_t first, int32_t second);
    void ShowWantedMissionMessagePanel(int32_t txtId, int32_t zoneId);

    // The input: first-use set-up, its confirm actions, and the registration's failure.
    void InitLoad();
    void MakeForbiddenPack();
    void ConfirmChangeNick();
    void ConfirmCoupon();
    void SetLoginError();
    void SetInputButtons(bool single);
    // True when the text holds a character no nickname may hold.
    static bool CheckingSpecialText(std::string_view txt);
    // True when the text contains none of the forbidden words.
    bool CheckContainForbiddenNick(std::string_view txt) const;
    // The account-conflict notice's two choices.
    void AccountLinkGoogleFirst();
    void AccountLinkGusetFirst();

    // A lobby unit's line: a visitor (with its nickname) or an own unit.
    void ShowDialog(int32_t did, std::string_view nick, bool isMaxAvatar);
    void ShowVisitorInfomation() {}

    // Bound to the controls.
    void RunConfirm();
    void RunCancle();
    void HideMessagePanel();
    void RunNext();
    void RunNotice();
    // The confirm pump without an action.
    void SimplePumping();

    // Confirm and cancel handlers the openers install.
    void ConfirmBuyGarden();
    void ConfirmBuyGold();
    void ConfirmBuyMagic();
    void ConfirmBuyBlack();
    void ConfirmShowAD();
    void ConfirmRescanAd();
    void ConfirmRescanGold();
    void ConfirmQuitGame();
    void ConfirmReturnTitle();
    void ConfirmChangeLanguigeEng();
    void ConfirmChangeLanguigeKor();
    void ConfirmChangeLanguigeJpn();
    void ConfirmRunLinkAccount();
    void ConfirmLinkAccountPlatform();
    void ConfirmLinkAccountGuest();
    void ConfirmCallbackAction();
    void ConfirmCallbackAction2();
    void ConfirmRequestFriend();
    void CancleRequestFriend();
    void ConfirmReturnLobby();
    void ConfirmSelectItem();
    void CancleSelectItem();
    void ConfirmBuyAction();
    void CancleBuyAction();
    void ConfirmEquipItem();
    void ConfirmUnequipItem();
    void CancelEquipItem();
    void CancelUnequipItem();
    void ConfirmDeletePost();
    void ConfirmChangeSeed();
    void ConfirmUpgradeSeed();
    void ConfirmOpenSeed();
    void ConfirmSellSeed();

    // Button sets of the message layout (the Next button is hidden by every set).
    void ShowButtons(bool select, int32_t diffOk, int32_t diffNo);
    void ShowSpriteButtons(bool select, int32_t rank);
    void ShowTutoGuideButtons();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunConfirm", &MessagePanel::RunConfirm);
        t.Add("RunCancle", &MessagePanel::RunCancle);
        t.Add("HideMessagePanel", &MessagePanel::HideMessagePanel);
        t.Add("RunNext", &MessagePanel::RunNext);
        t.Add("RunNotice", &MessagePanel::RunNotice);
        t.Add("SimplePumping", &MessagePanel::SimplePumping);
        t.Add("ShowVisitorInfomation", &MessagePanel::ShowVisitorInfomation);
        t.Add("AccountLinkGoogleFirst", &MessagePanel::AccountLinkGoogleFirst);
        t.Add("AccountLinkGusetFirst", &MessagePanel::AccountLinkGusetFirst);
    }

private:
    // Every opener starts so: the message layout shown, the other layouts and the
    // tip hidden, the panel active, and no close flag left from an earlier popup.
    void OpenMessageLayout();
    // Shows one of the four layouts alone, with no close flag or notice left from an
    // earlier popup, and the panel.
    void OpenLayout(engine::SceneObject* layout);
    engine::Routine StoreWaitRoutine();
    void SendRegister(const std::string& nick);
    void SetNotice(std::string text);
    // Records the state; Close hides the panel (false), any other opens the layout.
    bool SetState(State stt, int32_t a);
    void OpenShop(int page);
    void RunSlot(ConfirmAction action);
    void Pump(engine::SceneObject* target, bool withAction);
    engine::Routine PumpRoutine(engine::Ref<engine::SceneObject> target, bool withAction);
    void SetFace(const engine::Sprite& face, std::string caption);
    void ShowStars(int32_t lit);
    static void SetLabel(engine::Button* button, int32_t textId);
    static void ShowControl(engine::Button* button, bool show);
};

// The text of an id in the chosen language; empty (logged by the table) when missing.
std::string PopupText(int32_t id);
// The display name of an item: the text of 500000 plus its id.
std::string ItemNameText(int32_t itemId);
