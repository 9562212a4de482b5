#include "engine/log/Log.h"

int main() {
    engine::Log::Info("client: nothing to run yet");
    return 0;
}
