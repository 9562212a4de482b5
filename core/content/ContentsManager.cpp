#include "core/content/ContentsManager.h"

#include "engine/log/Log.h"

LocalizationTextContents* ContentsManager::Texts = nullptr;
LocalizationDialogContents* ContentsManager::Dialogs = nullptr;

namespace {
ContentsManager::RegistryProvider registryProvider = nullptr;
ContentsManager* liveRegistry = nullptr;
}  // namespace

ContentsManager::ContentsManager() { liveRegistry = this; }

ContentsManager::~ContentsManager() {
    if (liveRegistry == this) liveRegistry = nullptr;
}

void ContentsManager::SetTextLoader(TextLoader loader) { textLoader = std::move(loader); }

IContent* ContentsManager::GetSlot(ContentIndex index) const {
    auto i = static_cast<int32_t>(index);
    if (i < 0 || i >= static_cast<int32_t>(ContentIndex::COUNT)) return nullptr;
    return _contentList[static_cast<size_t>(i)].get();
}

int ContentsManager::FilledSlotCount() const {
    int n = 0;
    for (const auto& slot : _contentList) n += slot ? 1 : 0;
    return n;
}

std::optional<std::string> ContentsManager::ReadText(const std::string& path) const {
    if (textLoader) return textLoader(path);
    return std::nullopt;
}

bool ContentsManager::RunLoadSteps() { return false; }

bool ContentsManager::ValidateContents() {
    for (const auto& slot : _contentList) {
        if (slot && !slot->Validate()) {
            engine::Log::Error("Failed to validate: " + slot->GetName());
            return false;
        }
    }
    return true;
}

bool ContentsManager::Start() {
    if (_init) {
        engine::Log::Warning("Already loaded ContentsManager");
        return true;
    }
    if (!RunLoadSteps() || !ValidateContents()) {
        engine::Log::Error("Failed to initialize ContentsManager");
        return false;
    }
    _init = true;
    engine::Log::Info("Init ContentsManager");
    return true;
}

void ContentsManager::SetRegistryProvider(RegistryProvider provider) { registryProvider = provider; }

ContentsManager* ContentsManager::Registry() {
    return registryProvider ? registryProvider() : liveRegistry;
}
