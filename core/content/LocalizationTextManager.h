#pragma once
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"

class LocalizationTextContents;

// Fills a panel's static labels: every text under the component's object (inactive
// ones too) that holds "$n" becomes the text with id n + groupIndex x 10000. The
// panel calls Init when it builds; a stand-alone one fills on its first frame.
class LocalizationTextManager : public engine::Behaviour {
public:
    int32_t groupIndex = 0;
    bool isStandAlone = false;
    FIELDS(groupIndex, isStandAlone)

    LocalizationTextManager& operator=(const LocalizationTextManager& other) = default;

    void Start() override;
    // Uses ContentsManager::Texts.
    void Init();
    void Init(const LocalizationTextContents* texts);
    // A panel fills its labels as it builds: through its own manager, or a new one
    // (which, with no group, leaves them as they are).
    static void InitPanel(engine::SceneObject& panel);

    // One label; false when it was left as it was.
    static bool FillLabel(std::string& label, int32_t groupIndex, const LocalizationTextContents* texts);
};

// Scene files name the component "LocalizationTextManager".
void RegisterContentTypes();
