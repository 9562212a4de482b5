#pragma once
// Seed inputs of the harnesses, taken from what the tests use: the loopback server's
// answers and the login chain, the client runs' player file and start data, the client
// runs' scripts; plus the inputs that once broke the client, so that they stay found.
#include <string>
#include <vector>

namespace fuzzing {

struct SeedInput {
    std::string name;  // a file name
    std::string data;
};

std::vector<SeedInput> AnswerSeeds();
std::vector<SeedInput> OfflineFileSeeds();
std::vector<SeedInput> ScriptSeeds();

}  // namespace fuzzing
