#include "skills/SkillManager.h"

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"

void SkillManager::Start() {
    const SkillContents* skills = ContentsManager::Skills();
    if (!skills) return;
    for (size_t i = 0; i < specBuffBase.size(); ++i) {
        // A missing row is logged by the table and leaves the base at 0.
        const SkillContent* row = skills->GetContent(9001 + 10 * static_cast<int32_t>(i));
        if (row) specBuffBase[i] = row->power;
    }
}
