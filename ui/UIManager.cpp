#include "ui/UIManager.h"

void UIManager::Awake() {
    if (!instance) instance = this;
}
