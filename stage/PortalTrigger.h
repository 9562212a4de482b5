#pragma once
// The stage-start entry of the lobby and battle scenes: the screens hand it the
// picked stage and it moves to the stage's zone scene.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"

class ZoneInit;
class ZoneParam;

class PortalTrigger : public engine::Behaviour {
public:
    enum class PortalType : int32_t { Default = 0, Lobby = 1, Save = 2, Stage = 3 };

    void Start() override;
    void FindEntrance();
    // Ignored while a swipe is in progress.
    void SetStage(int32_t zint);
    void MoveScene();
    void MoveLobby();

    static void DeclareMethods(engine::MethodTable& t);

    PortalType portalType = PortalType::Default;
    std::string mainScene;
    int32_t nextZoneID = 0;
    int32_t entrance = 0;
    engine::Ref<ZoneParam> zParam;
    engine::Ref<ZoneInit> zoneBase;

    FIELDS(portalType, mainScene, nextZoneID, entrance)
};
