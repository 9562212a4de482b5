#pragma once
// The lobby's one large unit card: portrait, element, name, stats, skills and rank
// stars. A rank-up result shows attack and hit points as old -> new with the newest
// buff skill marked; shop bonus seeds and crafted units show a table unit at level 1.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "ui/SkillTip.h"

struct SupportParam;

class ChangeCard : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> defaultSpecObj;
    engine::Ref<engine::SceneObject> sourceObj;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::Text> uNameT;
    engine::Ref<engine::Text> atkT;
    engine::Ref<engine::Text> atkSpeedT;
    engine::Ref<engine::Text> hpT;
    engine::Ref<engine::Text> moveT;
    engine::Ref<engine::Text> rangeT;
    engine::Ref<engine::Text> skillT;
    std::vector<engine::Ref<engine::Image>> ranks;
    std::vector<engine::Ref<SkillTip>> tips;
    engine::Ref<engine::SceneObject> newTag;
    engine::Ref<engine::SceneObject> infoTag;
    engine::Ref<engine::SceneObject> backLight;
    FIELDS(defaultSpecObj, sourceObj, face, element, uNameT, atkT, atkSpeedT, hpT, moveT, rangeT, skillT, ranks, tips,
           newTag, infoTag, backLight)

    bool isSource = false;
    int32_t atkPower = 0;
    // Tenths, as the table keeps them.
    int32_t atkSpeed = 0;
    int32_t maxHp = 0;
    int32_t atkRange = 0;
    int32_t moveSpeed = 0;
    int32_t oldAtk = 0;
    int32_t oldHp = 0;
    std::vector<SkillTipInfo> skillDatas;
    int32_t changeSeed = 0;
    std::string changeBuff;
    int8_t changeRank = 0;
    int8_t changeRankCap = 0;
    glm::vec4 darkStar{0.3f, 0.3f, 0.3f, 1.0f};
    // Only a rank-change result has old values to show in front of the new ones.
    bool showOld = false;
    bool isLoaded = false;

    // A rank-change result of changeSeed, changeBuff and changeRank, set first.
    void SetCard(bool isNew);
    // A supporter's unit at its level and rank, shown without old values.
    void SetSupportCard(const SupportParam& param);
    void SetCraftUnitCard(int32_t unitId, bool isNew);
    void HideCard();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("HideCard", &ChangeCard::HideCard); }

private:
    void InitLoad();
    void ResetCard();
    void LoadOrReset();
    void ShowFilled(bool checkNew, bool isNew);
    void SetSpecInfo();
    void SetSkillInfo(bool checkNew);
    void SetRankStar();
    void SetNewDecoration(bool isNew);
};
