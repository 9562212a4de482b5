#pragma once
// The monster spawner kinds placed in zone scenes or made by skills, besides the point
// spawner (PointSpawner.h) and the wave spawner (WaveSpawner.h). A kind with a load type
// reads its ids and counts from the current zone unless the type is `Default`.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "stage/Spawner.h"

class AreaSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, Main = 1, Sub = 2 };
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 10.0f;
    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius)
};

class FixedSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, TrapA = 1, TrapB = 2, CannonA = 3, CannonB = 4 };
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;
    // Keeps the share `rate` / 10 of the points (counting the spawner itself) in scene order.
    void SetLocationNums(int32_t rate);
    void SetAwakeType() {}

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 1.0f;
    bool isFixAmount = false;
    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius, isFixAmount)

protected:
    void PrepareByKind() override;
};

class JokerSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, Main = 1 };
    static constexpr int32_t FIRST_GIMMICK_ID = 91001;
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;
    const std::vector<glm::vec3>& GetGimmickLocations() const { return gmkContainer; }
    const std::vector<glm::vec3>& GetJokerLocations() const { return jokerContainer; }

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{0.0f, 1.0f, 1.0f, 0.05f};
    float areaRadius = 10.0f;
    int32_t jokerMonNum = 1;
    int32_t gimmickNum = 1;
    std::vector<int32_t> gimmickIndexs;
    std::vector<glm::vec3> gmkContainer;
    std::vector<glm::vec3> jokerContainer;
    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius, jokerMonNum, gimmickNum, gimmickIndexs)

protected:
    void PrepareByKind() override;
};

class NamedSpawner : public Spawner {
public:
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;

    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 2.0f;
    int32_t namedIndex = 0;
    // Keeps the scene's ids and counts.
    bool isTest = false;
    SPAWNER_KIND_FIELDS(areaColor, areaRadius, namedIndex, isTest)
};

class RushSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, RushA = 1, RushB = 2, RushC = 3, RushD = 4, RushE = 5 };
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 10.0f;
    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius)
};

class ServantSpawner : public Spawner {
public:
    void InitType() override { spawnType = SpawnType::Servant; }
    void InitSpawner() override;
    // Sets the spawner up now rather than at its first frame, so that the summon that
    // made it releases a servant too; the later start does nothing more.
    void SetUpNow();
    void Start() override { SetUpNow(); }
    SPAWNER_KIND_FIELDS(simpleRadius)

private:
    bool isSetUp = false;
};

class SimpleSpawner : public Spawner {
public:
    void InitType() override { spawnType = SpawnType::Simple; }
    void InitSpawner() override;
    void LoadSimpleSpawner(int32_t monId, int32_t number, float radius);
    // An empty decoration plays "AvoidCave".
    void LoadCaveSpawner(int32_t monId, int32_t number, float radius, const std::string& deco);
    void LoadDecompositionSpawner(int32_t monId, int32_t number, float radius, float distance);

    float spawnRadius = 0.0f;
    std::string decoS;
    SPAWNER_KIND_FIELDS(spawnRadius, decoS)

private:
    void SetPool(int32_t monId, int32_t number, float radius, std::string deco);
};

class SpotSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, Main = 1 };
    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 1.0f;
    engine::Ref<engine::SceneObject> subSpawner;
    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius, subSpawner)

protected:
    void PrepareByKind() override;
};

// A sphere marked in the scene where nothing spawns.
class NoSpawn : public engine::Behaviour {
public:
    void Awake() override { pos = Owner()->Position(); }

    glm::vec4 areaColor{0.0f, 1.0f, 0.0f, 0.5f};
    float areaRadius = 10.0f;
    glm::vec3 pos{0.0f};
    FIELDS(areaColor, areaRadius)
};
