#pragma once
// The protected credential store: one secret per name, kept in an owner-only file
// (mode 0600) in the data folder, apart from the settings store. Secrets never reach
// a log line; errors name the secret's name at most.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    // Default file: "credentials" in the persistent data folder.
    static void SetPath(std::string path);
    static std::string Path();

    static std::optional<std::string> Read(std::string_view name);
    static bool Write(std::string_view name, std::string_view secret);
    static bool Delete(std::string_view name);
};

}  // namespace engine
