#pragma once
// The words no nickname may contain ("tables/forbiddenNick"), matched as typed: an
// exact, case-sensitive substring.
#include <string>
#include <vector>

#include "engine/json/Fields.h"

struct ForbiddenNick {
    std::string nick;
    FIELDS(nick)
};

struct ForbiddenNicks {
    std::vector<ForbiddenNick> nicks;
    FIELDS(nicks)
};
