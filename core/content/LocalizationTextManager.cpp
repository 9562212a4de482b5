/*
 * Replaces numbered placeholders in a panel's labels with localized text. Start or InitPanel leads
 * to Init, which visits the labels under the owning object and passes each to FillLabel. A filled
 * label normally has no dollar sign left, so running Init again leaves it alone.
 */
#include "core/content/LocalizationTextManager.h"

#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

void LocalizationTextManager::Start() {
    if (isStandAlone) Init();
}

void LocalizationTextManager::Init() { Init(ContentsManager::Texts); }

void LocalizationTextManager::InitPanel(engine::SceneObject& panel) {
    // An existing component is reused because it carries the group set in the scene; a new one has
    // group 0 and fills nothing.
    auto* labels = panel.GetComponent<LocalizationTextManager>();
    if (!labels) labels = panel.AddComponent<LocalizationTextManager>();
    labels->Init();
}

void LocalizationTextManager::Init(const LocalizationTextContents* texts) {
    if (groupIndex == 0 || !Owner()) return;
    for (engine::Text* label : Owner()->GetComponentsInChildren<engine::Text>(true)) {
        FillLabel(label->text, groupIndex, texts);
    }
}

bool LocalizationTextManager::FillLabel(std::string& label, int32_t groupIndex,
                                        const LocalizationTextContents* texts) {
    size_t dollar = label.find('$');
    if (groupIndex == 0 || dollar == std::string::npos) return false;
    size_t end = label.find('$', dollar + 1);
    // Both "$12" and "$12$" give "12". Without a closing sign the piece runs to the end of the
    // label.
    std::string piece = label.substr(dollar + 1, end == std::string::npos ? std::string::npos : end - dollar - 1);
    int32_t number = 0;
    if (!ContentRules::ParseInt32(piece, number)) {
        DebugUtil::LogError(label + " " + piece);
        return false;
    }
    // In 64 bits: a label number from a scene must not overflow the id.
    int64_t id = static_cast<int64_t>(number) + static_cast<int64_t>(groupIndex) * 10000;
    // Label "$25" in group 3 looks up id 30025. The row stays null without a table or with an id
    // outside 32 bits, and both end in the error below.
    const LocalizationTextContent* row = nullptr;
    if (texts && id >= INT32_MIN && id <= INT32_MAX) row = texts->GetContent(static_cast<int32_t>(id));
    if (!row) {
        DebugUtil::LogError("label " + label + ": no text with id " + std::to_string(id));
        DebugUtil::Assert(false, std::to_string(id));
        return false;
    }
    // Rows of another type leave the placeholder in place, without an error.
    if (row->type != 0) return false;
    // The whole label is replaced, including text around the placeholder. A row without strings
    // blanks it and still counts as filled.
    label = row->value.empty() ? std::string() : LocalizationTextContents::ExpandLineBreaks(row->value.front());
    return true;
}

void RegisterContentTypes() { engine::RegisterSceneType<LocalizationTextManager>("LocalizationTextManager"); }
