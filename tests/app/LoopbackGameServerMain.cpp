// Test support: the loopback game server as a process for the client's end-to-end runs.
//   loopback_game_server ADDRESS_FILE [--served SERVED_FILE]
// Writes its entry address to ADDRESS_FILE, then serves until stopped by a signal. On stop
// it writes the game paths it was asked for, one a line, to SERVED_FILE: under a temporary
// name first, so a reader that sees the file sees all of it.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <signal.h>

#include "tests/support/GameServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnStop(int) { stop = 1; }

bool WriteServed(const testsupport::LoopbackGameServer& game, const std::string& file) {
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        for (const std::string& path : game.ServedPaths()) out << path << "\n";
        if (!out.flush()) return false;
    }
    return std::rename(part.c_str(), file.c_str()) == 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string served;
    if (argc == 4 && std::string(argv[2]) == "--served") {
        served = argv[3];
    } else if (argc != 2) {
        std::cerr << "usage: loopback_game_server ADDRESS_FILE [--served SERVED_FILE]\n";
        return 2;
    }
    // Blocked but in sigsuspend, so a stop between the check and the wait is not lost; the
    // server's threads inherit the mask, so the signal comes here.
    sigset_t stops, before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_BLOCK, &stops, &before);
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    testsupport::LoopbackGameServer game;
    {
        std::ofstream out(argv[1]);
        out << game.EntryAddress() << "\n";
    }
    while (!stop) sigsuspend(&before);
    if (!served.empty() && !WriteServed(game, served)) {
        std::cerr << "loopback_game_server: cannot write " << served << "\n";
        return 1;
    }
    return 0;
}
