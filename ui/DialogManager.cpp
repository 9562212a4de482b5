/*
 * Picks one line of dialogue and writes it, with face and name, into a message panel. A non-empty
 * nick marks the speaker as a visitor, which changes the row, the name format and the choice of
 * line. Start has to run first, since visitors find no row while visitCount is 0.
 */
#include "ui/DialogManager.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "ui/MessagePanel.h"

namespace {

constexpr int32_t kVisitorNameText = 106;

}  // namespace

void DialogManager::Start() {
    const LocalizationDialogContents* dialogs = ContentsManager::Dialogs;
    visitCount = dialogs ? dialogs->GetVisitorDialogueCount() : 0;
}

void DialogManager::LoadDialogCommentFromCSV(int32_t id, MessagePanel& panel, const std::string& nick,
                                             bool isRankup) const {
    const bool visitor = !nick.empty();
    // Without visitor rows there is no row to speak from; a unit id below zero has none either.
    const int32_t rowId = visitor ? (visitCount > 0 && id >= 0 ? id % visitCount + VisitorRowBase : 0) : id;
    const LocalizationDialogContents* dialogs = ContentsManager::Dialogs;
    const LocalizationDialogContent* row = dialogs && rowId > 0 && dialogs->Contain(rowId) ? dialogs->GetContent(rowId) : nullptr;
    if (!row || row->comments.empty()) {
        DebugUtil::Assert(false, DebugUtil::Format("DialogManager: no dialogue row {0}", rowId));
        return;
    }
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    // Face and name use the unit id itself, not the wrapped row id.
    if (panel.infoDialog && items) panel.infoDialog->sprite = items->LoadUnitIcon(id);
    const ::DataManager* data = GameInstance::DataManager();
    const std::string unitName = data ? data->GetUnitName(id) : std::string();
    if (panel.dialogName) {
        panel.dialogName->SetText(visitor ? DebugUtil::Format(PopupText(kVisitorNameText), CommonUtil::SplitNameTag(nick), unitName)
                                          : unitName);
    }
    const int count = static_cast<int>(row->comments.size());
    int line = 0;
    if (visitor) {
        line = engine::Random::Range(0, count);
    } else if (!isRankup && count > 1) {
        line = engine::Random::Range(1, count);
    }
    if (panel.dialogComment) panel.dialogComment->SetText(row->comments[static_cast<size_t>(line)]);
}
