#pragma once
// A fresh, empty persistent data folder for one test; removed with everything in it
// when the test ends, and the data folder setting goes back to its default.
#include <string>

namespace testsupport {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path; }
    // The folder joined with a file name.
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

}  // namespace testsupport
