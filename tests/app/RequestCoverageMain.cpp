// Test support: checks that the client's online runs together sent every game request.
//   request_coverage STILL_MISSING_FILE SERVED_FILE...
// Each SERVED_FILE is what one loopback server process was asked for (a missing file is a
// run that did not go online). STILL_MISSING_FILE names the requests no run sends yet, one a
// line ("#" starts a comment); a listed request that some run now sends fails too, so the
// list only shrinks.
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "tests/support/GameServer.h"

namespace {
using Names = std::set<std::string, std::less<>>;

std::string Trimmed(std::string line) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const char* space = " \t\r\n";
    size_t first = line.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

void ReadNames(const std::string& file, Names& into) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (std::string name = Trimmed(line); !name.empty()) into.insert(name);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: request_coverage STILL_MISSING_FILE SERVED_FILE...\n";
        return 2;
    }
    Names stillMissing, sent;
    if (!std::ifstream(argv[1])) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    ReadNames(argv[1], stillMissing);
    for (int i = 2; i < argc; ++i) ReadNames(argv[i], sent);
    const Names known(testsupport::GamePaths().begin(), testsupport::GamePaths().end());
    int faults = 0;
    for (const std::string& name : stillMissing) {
        if (known.count(name) == 0) {
            std::cout << "not a game request, listed as still missing: " << name << "\n";
            ++faults;
        } else if (sent.count(name) != 0) {
            std::cout << "sent now, take it off the still-missing list: " << name << "\n";
            ++faults;
        }
    }
    for (const std::string& path : testsupport::GamePaths()) {
        if (sent.count(path) != 0 || stillMissing.count(path) != 0) continue;
        std::cout << "no run sends: " << path << "\n";
        ++faults;
    }
    std::cout << sent.size() << " of " << known.size() << " requests sent; " << stillMissing.size()
              << " listed as still missing\n";
    return faults == 0 ? 0 : 1;
}
