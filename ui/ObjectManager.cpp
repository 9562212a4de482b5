/*
 * Reuses floating-number blocks through their own active flag: an inactive block in the list
 * counts as free, a request activates the first free one and hands it the number, and a block that
 * switches itself off is free again.
 */
#include "ui/ObjectManager.h"

#include "engine/scene/Instantiate.h"
#include "ui/NumbersRenderer.h"

void ObjectManager::Awake() {
    if (!instance) instance = this;
    MakeDamBlock();
}

engine::SceneObject* ObjectManager::MakeBlock() {
    if (!damageBlock) return nullptr;
    engine::SceneObject* block = engine::Instantiate(damageBlock.Get(), Owner());
    if (auto* number = block->GetComponent<NumbersRenderer>()) number->SetBlock();
    block->SetActive(false);
    dBlocks.push_back(block);
    return block;
}

void ObjectManager::MakeDamBlock() {
    for (int32_t i = 0; i < initDamBlock; ++i) {
        if (!MakeBlock()) return;
    }
}

void ObjectManager::ShowDamagePosition(glm::vec3 pos, int32_t dam, int32_t status) {
    engine::SceneObject* block = nullptr;
    for (const auto& candidate : dBlocks) {
        if (candidate && !candidate->ActiveSelf()) {
            block = candidate.Get();
            break;
        }
    }
    if (!block) block = MakeBlock();
    if (!block) return;
    // Activation comes first, so the block already counts as taken while Init runs.
    block->SetActive(true);
    if (auto* number = block->GetComponent<NumbersRenderer>()) number->Init(pos, dam, status);
}
