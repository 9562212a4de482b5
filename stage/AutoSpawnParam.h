#pragma once
// What an automatic spawn of one plant needs to know: whether it walks and how far
// from its spawner it may act.
struct AutoSpawnParam {
    float attackRange = 0.0f;
    bool isMove = false;
    bool isSeed = false;
};
