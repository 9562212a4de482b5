// make_fuzz_seeds DIR: writes the seed inputs of every harness into DIR/answers,
// DIR/offline_file and DIR/script, one file per seed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz/FuzzSeeds.h"

namespace {

// A file of the same name is replaced and other files in the folder stay, so of two seeds with one
// name the later would remain.
bool WriteSeeds(const std::filesystem::path& folder, const std::vector<fuzzing::SeedInput>& seeds) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const fuzzing::SeedInput& seed : seeds) {
        // Binary mode keeps NUL bytes and CRLF line ends as they are.
        std::ofstream out(folder / seed.name, std::ios::binary);
        out.write(seed.data.data(), static_cast<std::streamsize>(seed.data.size()));
        if (!out) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", (folder / seed.name).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    std::filesystem::path root(argv[1]);
    // The first failure stops the chain, so later folders are not written. The exit code is then
    // 1, while wrong usage gives 2.
    bool ok = WriteSeeds(root / "answers", fuzzing::AnswerSeeds()) &&
              WriteSeeds(root / "offline_file", fuzzing::OfflineFileSeeds()) &&
              WriteSeeds(root / "script", fuzzing::ScriptSeeds());
    return ok ? 0 : 1;
}
