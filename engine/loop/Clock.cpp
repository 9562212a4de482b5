/*
 * Gives Unix time from the current host's clock, or from the system clock without a host.
 */
#include "engine/loop/Clock.h"

#include <chrono>
#include <cmath>

#include "engine/loop/Host.h"

namespace engine {

// Floor, unlike a bare cast, also rounds negative times down: -0.5 gives -1, not 0.
int64_t Clock::NowUt() const { return static_cast<int64_t>(std::floor(NowSeconds())); }

double SystemClock::NowSeconds() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double NowSeconds() {
    if (Host* host = Host::Current()) return host->GetClock().NowSeconds();
    return SystemClock().NowSeconds();
}

int64_t NowUt() { return static_cast<int64_t>(std::floor(NowSeconds())); }

}  // namespace engine
