#pragma once
#include <cstdint>

class DialogManager {
public:
    void Start();

    int32_t visitorDialogueCount = 0;
};
