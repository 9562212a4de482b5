#pragma once
// The visitor spawner of the lobby.
#include <string>

#include "stage/UnitSpawner.h"

class NPCSpawner : public UnitSpawner {
public:
    virtual void RemoveVisitor(const std::string& nick) { (void)nick; }
};
