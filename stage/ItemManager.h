#pragma once
// The drop manager of a scene: pools of ready pickup pieces by kind, what a kill,
// a mimic or a raided plant drops, the earnings recorded at the moment of the drop,
// and the head-up counters that grow as pieces are picked up.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

class ItemParams;

class ItemManager : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1, Test = 2 };
    using Pool = std::vector<engine::Ref<engine::SceneObject>>;

    enum class DropType : int32_t {
        bronze = 0,
        silver = 1,
        gold = 2,
        gem = 3,
        exp = 4,
        chip = 5,
        soul = 6,
        element = 7,
        cSeed = 8,
        box = 9,
        organic = 10,
    };
    struct DropPage {
        DropType type = DropType::bronze;
        int32_t item = 0;
        // Objects made ahead for the page.
        int32_t num = 0;
    };
    struct DropRecipe {
        using Type = DropType;
        std::vector<DropPage> pages;
        Pool coins, exps, gems, chips, souls, organics, elements, seeds, boxs;
    };
    // [0] gold, [1] exp, [2] magic chips, [3] element, [4..] box item ids.
    struct DropInfo {
        std::vector<int32_t> checks;
    };
    struct DropData {
        // Kill keys: pack id * 100 + ordinal.
        std::vector<int32_t> monIndexs;
        std::vector<DropInfo> drops;
    };

    static inline engine::Ref<ItemManager> instance;

    void Awake() override;
    void Start() override;

    void Init();
    void InitDropItems();
    void SetCurrentStageDrop(std::vector<std::vector<int32_t>> drops, std::vector<int32_t> monIndexes);
    virtual void DropItemToPosition(glm::vec3 pos, int32_t monIndex, int32_t mStep);
    virtual void DropMimicItem(glm::vec3 pos, int32_t monIndex);
    virtual void DropRushItem(glm::vec3 pos, int32_t unitId);
    void DropRandomBuff(glm::vec3 pos);
    void SetDropItem(int32_t type, int32_t sumVar, int32_t objNum, glm::vec3 pos);
    void SetDropBoxItem(glm::vec3 pos);
    static int32_t CheckIsValidMimicItem(const std::vector<int32_t>& items, int32_t type);
    void BoxDropDummy(const std::vector<int32_t>& ids);
    // True when no pool piece and no buff piece is shown.
    bool CheckItemDropEnd() const;
    void GetBattleItem(const ItemParams& param);
    void AddGold(int32_t gold);
    void SetElementItem(int32_t id, int32_t var);
    void SetResourceItem(int32_t id, int32_t num);
    void UpdateHeadup();
    void ResetMySupportParam() {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ResetMySupportParam", &ItemManager::ResetMySupportParam);
    }

    UseType uType = UseType::Main;
    int32_t curGold = 0;
    int32_t curExp = 0;
    int32_t curBox = 0;
    int32_t curSource = 0;
    std::optional<DropData> dData;
    engine::Ref<engine::SceneObject> itemTemplate;
    Pool monItems;
    Pool buffItems;
    DropRecipe dRecipe;
    std::array<int32_t, 7> buffs{51, 52, 53, 54, 55, 56, 57};
    std::vector<int32_t> mItems;

    FIELDS(uType, itemTemplate)

private:
    void ResetRecipe(int32_t element);
    void MakeItems();
    void AddKillKeys();
    engine::SceneObject* MakePiece(int32_t id, bool randomElementIcon);
    Pool* PagePool(DropType type);
    // Shows the first free piece of the ten entries from `start`, growing the pool at
    // its end; a value replaces the piece's own.
    bool ShowPiece(Pool& pool, size_t& start, std::optional<int32_t> value, glm::vec3 pos, bool elementIcons);
};
