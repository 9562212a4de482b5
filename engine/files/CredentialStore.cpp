/*
 * Keeps named secrets in one text file that is read whole for each operation: Read looks a name up
 * in the loaded map, while Write and Delete change the map and save all of it again. Nothing but
 * the path is held between calls, so a change to the file shows at the next one.
 */
#include "engine/files/CredentialStore.h"

#include <sys/stat.h>

#include <map>

#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr unsigned kOwnerOnly = 0600;

std::string& PathSetting() {
    static std::string path;
    return path;
}

// One "name<TAB>hex(secret)" line per secret: hex keeps any byte of a secret on one
// line, and names are plain identifiers chosen by the code.
using SecretMap = std::map<std::string, std::string, std::less<>>;

std::string ToHex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    // Unsigned, so that bytes from 0x80 up still index the table with 0 to 15: 0xAF gives "af".
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Upper-case digits end up here too, as ToHex writes lower case only.
    return -1;
}

// Reverses ToHex: "4a" gives 4 * 16 + 10 = 74. An odd length or a foreign character voids the
// whole secret instead of giving part of it, while empty text is a valid empty secret.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // A tab ends the name and a newline ends the line in the file, so either one inside a name
        // would be split wrongly by Load.
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

// A file others can read is no longer protected: tighten it and say so.
void CheckMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    // 077 covers the bits of group and others: 0644 leaves 044 and is tightened, 0600 leaves 0.
    if ((st.st_mode & 077) != 0) {
        Log::Warning("Credential file was readable by others, restricted: " + path);
        ::chmod(path.c_str(), kOwnerOnly);
    }
}

SecretMap Load() {
    SecretMap secrets;
    std::string path = CredentialStore::Path();
    if (!Files::Exists(path)) return secrets;
    CheckMode(path);
    std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) return secrets;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + start, end - start);
        // Moved on before the checks, so skipping a broken line cannot loop forever. A last line
        // without a newline puts start past the end.
        start = end + 1;
        size_t tab = line.find('\t');
        std::optional<std::string> secret;
        if (tab != std::string_view::npos) secret = FromHex(line.substr(tab + 1));
        if (!secret) {
            Log::Error("Credential file has a broken line, skipped: " + path);
            continue;
        }
        // When a name appears twice, the later line wins.
        secrets[std::string(line.substr(0, tab))] = std::move(*secret);
    }
    return secrets;
}

bool Save(const SecretMap& secrets) {
    std::string text;
    for (const auto& [name, secret] : secrets) text += name + '\t' + ToHex(secret) + '\n';
    return Files::WriteAllText(CredentialStore::Path(), text, kOwnerOnly);
}

}  // namespace

void CredentialStore::SetPath(std::string path) { PathSetting() = std::move(path); }

std::string CredentialStore::Path() {
    if (!PathSetting().empty()) return PathSetting();
    return Files::DataPath("credentials");
}

std::optional<std::string> CredentialStore::Read(std::string_view name) {
    SecretMap secrets = Load();
    auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Write(std::string_view name, std::string_view secret) {
    if (!ValidName(name)) {
        Log::Error("Credential name refused: " + std::string(name));
        return false;
    }
    SecretMap secrets = Load();
    secrets[std::string(name)] = std::string(secret);
    if (!Save(secrets)) {
        Log::Error("Credential not stored: " + std::string(name));
        return false;
    }
    return true;
}

bool CredentialStore::Delete(std::string_view name) {
    SecretMap secrets = Load();
    auto it = secrets.find(name);
    // An unknown name leaves the file alone; the result is the same false as for a failed save.
    if (it == secrets.end()) return false;
    secrets.erase(it);
    return Save(secrets);
}

}  // namespace engine
