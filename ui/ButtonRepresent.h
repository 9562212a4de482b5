#pragma once
// The face button of a representative candidate: the farm page's representative and
// every entry of the picker. A tap asks, then makes the candidate's unit the player's
// representative ("face").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class ButtonRepresent : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levT;
    std::vector<engine::Ref<engine::Image>> stars;
    FIELDS(levT, stars)

    engine::Ref<engine::Image> face;
    // The id it was set with: a plant id or an avatar id.
    int64_t plantId = 0;
    // The candidate's unit-table id, which is what the representative stores.
    int32_t unitId = 0;
    bool isAvatar = false;
    bool isLoaded = false;

    void InitLoad();
    // A plant or avatar the player does not own shows nothing.
    void SetButton(int64_t curId, bool isUnit);
    void SetChangeRepresent();
    void ReturnChangeUnit();
    void ReturnChangeAvatar() {}
    void Server_OnFace(const std::string& text);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetChangeRepresent", &ButtonRepresent::SetChangeRepresent);
    }

private:
    void ShowCandidate(int32_t rank, int32_t exp);
    void ApplyFace();
    void ShowNothing();
};
