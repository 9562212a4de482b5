/*
 * Recolours the listed particle parts for an element and starts the first one. The first RunEffect
 * calls Init, which must read the alphas before the tint replaces startColor.
 */
#include "skills/ParticleColorHelper.h"

void ParticleColorHelper::Init() {
    isLoaded = true;
    alphaVars.clear();
    // A missing part still stores 1.0, so that alphaVars and particles share their indices.
    for (const auto& part : particles) alphaVars.push_back(part ? part->startColor.a : 1.0f);
}

void ParticleColorHelper::RunEffect(int element) {
    if (!isLoaded) Init();
    glm::vec4* colour = nullptr;
    switch (element) {
        case 1: colour = &redEffC; break;
        case 2: colour = &blueEffC; break;
        case 3: colour = &greenEffC; break;
        case 4: colour = &yellowEffC; break;
        case 5: colour = &purpleEffC; break;
        default: return;
    }
    for (size_t i = 0; i < particles.size(); ++i) {
        if (!particles[i]) continue;
        // Parts added after the first use keep full alpha.
        colour->a = i < alphaVars.size() ? alphaVars[i] : 1.0f;
        particles[i]->startColor = *colour;
    }
    if (!particles.empty() && particles.front()) particles.front()->Play();
}
