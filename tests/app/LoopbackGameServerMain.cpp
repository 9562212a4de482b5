// Test support: the loopback game server as a process for the client's end-to-end runs.
//   loopback_game_server ADDRESS_FILE [--answers ANSWER_FILE]... [--delay PATH=MS]... [--served SERVED_FILE]
// Writes its entry address to ADDRESS_FILE, then serves until stopped by a signal. An
// answer file (tests/support/AnswerFile.h) gives the run's own standing answers; a later
// file's answer takes the place of an earlier one's for the same path. A delay holds
// every answer of a game path that many milliseconds (a slow network). On stop
// it writes the game paths it was asked for, one a line, to SERVED_FILE: under a temporary
// name first, so a reader that sees the file sees all of it.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>

#include "tests/support/AnswerFile.h"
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

struct Options {
    std::string address;
    std::vector<std::string> answers;
    std::vector<std::pair<std::string, int>> delays;
    std::string served;
};

// "PATH=MS", the path a game path and the wait a whole number of milliseconds.
bool ReadDelay(const std::string& word, std::vector<std::pair<std::string, int>>& delays) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 >= word.size()) return false;
    const std::string path = word.substr(0, eq);
    const std::vector<std::string>& paths = testsupport::GamePaths();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) return false;
    int ms = 0;
    for (size_t i = eq + 1; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9' || ms > 600000) return false;
        ms = ms * 10 + (word[i] - '0');
    }
    delays.emplace_back(path, ms);
    return true;
}

bool ReadOptions(int argc, char** argv, Options& options) {
    if (argc < 2) return false;
    options.address = argv[1];
    for (int i = 2; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        if (name == "--answers") options.answers.push_back(argv[i + 1]);
        else if (name == "--served") options.served = argv[i + 1];
        else if (name == "--delay") { if (!ReadDelay(argv[i + 1], options.delays)) return false; }
        else return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::cerr << "usage: loopback_game_server ADDRESS_FILE [--answers ANSWER_FILE]... [--delay PATH=MS]..."
                     " [--served SERVED_FILE]\n";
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
    for (const std::string& answers : options.answers) {
        std::string error;
        if (!testsupport::LoadAnswerFile(answers, game, error)) {
            std::cerr << "loopback_game_server: " << error;
            return 2;
        }
    }
    for (const auto& [path, ms] : options.delays) game.Delay(path, std::chrono::milliseconds(ms));
    {
        std::ofstream out(options.address);
        out << game.EntryAddress() << "\n";
    }
    while (!stop) sigsuspend(&before);
    if (!options.served.empty() && !WriteServed(game, options.served)) {
        std::cerr << "loopback_game_server: cannot write " << options.served << "\n";
        return 1;
    }
    return 0;
}
