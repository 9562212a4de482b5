/*
 * Splits the workshop between a panel that holds the balance labels and a card that holds the
 * chosen recipe and its amount. The panel writes craftId into the card, and the card finds the
 * panel again through its parents once an answer has come in. FIELDS lists the widgets a scene
 * file binds; the cost icons, the active colour and the recipe state are filled in by code.
 */
#pragma once
// The craft workshop: three recipes and one recipe card. Seed products are made by
// "summon" and give new plants, the others by "craft" and give magic stones; the
// server decides any bonus items, and the result lines tag them.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/content/GardenContents.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "player/StageRewardParams.h"

// Forward declarations suffice, since the packets are used here by reference alone.
struct WWWPacketCraftRes;
struct WWWPacketSummonRes;

class CraftCard : public engine::Behaviour {
public:
    static constexpr int32_t kMaxMake = 10;

    // The last digit counts too: it selects the title and button texts.
    int32_t craftId = 10001;
    // A copy of the row taken by ResetCard, kept until the next successful lookup.
    CraftContent curContent;
    // Pieces to make, kept between 1 and kMaxMake by the buttons' methods.
    int32_t makeNum = 1;
    engine::Ref<engine::Image> faceImg;
    engine::Ref<engine::Text> prodNumT;
    engine::Ref<engine::Text> subjectT;
    engine::Ref<engine::Text> criticalT;
    engine::Ref<engine::Text> infoT;
    std::string makeTypeS;
    // Found from the parent of sourceAT by InitCard, hence not in FIELDS; the same goes for
    // sourceBImg.
    engine::Ref<engine::Image> sourceAImg;
    engine::Ref<engine::Text> sourceAT;
    engine::Ref<engine::Image> sourceBImg;
    engine::Ref<engine::Text> sourceBT;
    // The label colour for a source that is held, taken from sourceAT and used for both sources.
    glm::vec4 activeC{1.0f};
    engine::Ref<engine::Button> makeBtn;
    engine::Ref<engine::Text> makeBtnT;
    engine::Ref<engine::Button> addBtn;
    engine::Ref<engine::Button> minusBtn;
    bool isLoaded = false;
    // True after ResetCard has found enough of the sources for makeNum pieces.
    bool isCan = false;
    // The last answer's lines, as handed to the result panel.
    std::vector<StageRewardParams> resultLines;
    bool resultBonus = false;

    FIELDS(faceImg, prodNumT, subjectT, criticalT, infoT, sourceAT, sourceBT, makeBtn, makeBtnT, addBtn, minusBtn)

    void SetMakeCard();
    void ResetCard(bool reset);
    void AddProduct();
    void RemoveProduct();
    void MakeProduct();
    void HideCard();
    // The first piece adds nothing: with criVar 5 one piece gives 0 and ten give 45.
    int32_t GetCriticalRate() const { return curContent.criVar * (makeNum - 1); }

    void Server_OnCraft(const std::string& text);
    void Server_OnSummon(const std::string& text);
    // The result lines of an answer, bonus items tagged 3; empty when it made nothing.
    std::vector<StageRewardParams> CraftResultLines(const WWWPacketCraftRes& res);
    std::vector<StageRewardParams> SummonResultLines(const WWWPacketSummonRes& res) const;

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("AddProduct", &CraftCard::AddProduct);
        t.Add("RemoveProduct", &CraftCard::RemoveProduct);
        t.Add("MakeProduct", &CraftCard::MakeProduct);
        t.Add("HideCard", &CraftCard::HideCard);
    }

private:
    void InitCard();
    void SetSourceLine(int32_t item, int32_t num, engine::Image* icon, engine::Text* label);
    void ShowResult(const std::vector<StageRewardParams>& lines, bool bonus);
};

class CraftPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> curGemT;
    engine::Ref<engine::Text> curElT;
    engine::Ref<engine::Text> curChipT;
    engine::Ref<engine::Text> curGoldT;
    engine::Ref<engine::Text> subjectT;
    engine::Ref<engine::SceneObject> cancelBtn;
    engine::Ref<CraftCard> makeCard;
    engine::Ref<engine::SceneObject> cardBase;
    bool isLoaded = false;

    FIELDS(curGemT, curElT, curChipT, curGoldT, subjectT, cancelBtn, makeCard)

    void ShowCraftPannel();
    void SelectProduct(int32_t recipe);
    void HidePannel();
    void ResetSource();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowCraftPannel", &CraftPanel::ShowCraftPannel);
        t.Add("SelectProduct", &CraftPanel::SelectProduct);
        t.Add("HidePannel", &CraftPanel::HidePannel);
    }

private:
    void Init();
};
