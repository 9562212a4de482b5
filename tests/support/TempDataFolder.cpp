/*
 * Creates a uniquely named folder under the system's temporary directory and points the engine's
 * data path at it for the object's life.
 */
#include "tests/support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/files/Files.h"

namespace testsupport {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "farmtest-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("TempDataFolder: mkdtemp failed");
    path = buffer.data();
    engine::Files::SetPersistentDataPath(path);
}

TempDataFolder::~TempDataFolder() {
    // Back to the default folder, without creating it.
    engine::Files::SetPersistentDataPath("");
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testsupport
