#pragma once
// Pieces the default answers of several paths share.
#include <vector>

#include "player/UserData.h"
#include "server/WWWPacket.h"

namespace testsupport::parts {

template <class T>
T Ok() {
    T answer;
    answer.err = 0;
    return answer;
}

// Two plants: one id just above 2^53 and the largest id there is.
std::vector<NetNewPlant> NewPlants();
// A 64-bit gold total and a gem total.
std::vector<TokenData> Tokens();
std::vector<BattleData> Battles();

}  // namespace testsupport::parts
