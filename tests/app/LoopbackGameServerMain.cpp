// Test support: the loopback game server as a process for the client's end-to-end runs.
// Writes its entry address to the file given, then serves until stopped by a signal.
#include <csignal>
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "tests/support/GameServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnStop(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: loopback_game_server ADDRESS_FILE\n";
        return 2;
    }
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    testsupport::LoopbackGameServer game;
    {
        std::ofstream out(argv[1]);
        out << game.EntryAddress() << "\n";
    }
    while (!stop) pause();
    return 0;
}
