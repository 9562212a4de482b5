#include "ui/DialogManager.h"

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"

void DialogManager::Start() {
    const LocalizationDialogContents* dialogs = ContentsManager::Dialogs;
    visitorDialogueCount = dialogs ? dialogs->GetVisitorDialogueCount() : 0;
}
