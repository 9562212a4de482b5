#pragma once
// The client's production links, installed for a fixture's life; a test's own fake
// links made after it take over and hand back when they go.
#include "app/links/ClientLinks.h"
#include "core/GameLinks.h"

namespace testsupport {

struct ProductionLinks {
    ClientLinks links;
    ScopedGameLinks installed{links};
};

}  // namespace testsupport
