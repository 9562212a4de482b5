/*
 * Finds the data folder and offers whole-file reads, replacing writes and the clean-up around
 * them. PersistentDataPath settles the folder and DataPath builds names inside it. WriteAllText
 * writes under a temporary name that carries the process id, and RemoveStaleTemporaries later
 * reads that id back to tell left-overs from files still being written.
 */
#include "engine/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string& DataFolder() {
    static std::string folder;
    return folder;
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/farmclient";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/farmclient";
    return "farmclient-data";
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteFully(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        // write() may take only part: with 4 of 10 bytes taken, the next call offers the remaining
        // 6. EINTR means a signal came before anything was written, so the same piece is tried
        // again.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Lies beside the target, so the rename stays within one file system, where it is atomic. The
// process id keeps two processes writing the same path apart: process 42 writes "save.tmp42" for
// "save". TempWriter parses this form, so the two must change together.
std::string TempPathFor(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

// The writer's process id when `name` is a temporary file of WriteAllText, else 0.
pid_t TempWriter(std::string_view name) {
    constexpr std::string_view kMark = ".tmp";
    // Searched from the end, as the file's own name may hold the mark: "a.tmp1.tmp42" gives 42.
    size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    std::string_view digits = name.substr(mark + kMark.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The digits must reach the end of the name, so ".tmp42x", a bare ".tmp" and a number too big
    // for pid_t give 0.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    // from_chars accepts a minus sign, and kill() would take a negative id as a process group.
    return pid > 0 ? pid : 0;
}

// Another process of that id may be mid-write; this one writes nothing before the sweep.
bool WriterRunning(pid_t pid) {
    if (pid == ::getpid()) return false;
    // Signal 0 sends nothing and just tests whether the process exists; EPERM means it does but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void Files::SetPersistentDataPath(std::string path) { DataFolder() = std::move(path); }

const std::string& Files::PersistentDataPath() {
    std::string& folder = DataFolder();
    // The default is worked out once and then kept, so later changes to the environment have no
    // effect.
    if (folder.empty()) folder = DefaultDataFolder();
    // Runs on every call, so a folder deleted meanwhile is made again.
    EnsureFolder(folder);
    return folder;
}

std::string Files::DataPath(std::string_view name) {
    std::string path = PersistentDataPath();
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool Files::Exists(const std::string& path) {
    struct stat st {};
    // Folders and devices do not count; a link to a regular file does, as stat() follows it.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::KeepAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    // rename() would replace an existing file, so a free name is sought first: with ".corrupt" and
    // ".corrupt1" taken, the result ends in ".corrupt2".
    for (int n = 1; Exists(aside); ++n) aside = path + ".corrupt" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
}

namespace {
constexpr size_t kReadSlack = 64;
}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::string text;
    if (!ReadAllTextInto(path, text)) return std::nullopt;
    return text;
}

bool Files::ReadAllTextInto(const std::string& path, std::string& text) {
    // One read into a string of the file's size: tables are read at every start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        Log::Error("Cannot read file: " + path);
        return false;
    }
    // Room past the end lets a JSON parser read the text where it lies.
    text.reserve(static_cast<size_t>(info.st_size) + kReadSlack);
    // Old content in a reused string needs no clearing: the reads overwrite it from the start.
    text.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    bool failed = false;
    char more[4096];
    for (;;) {
        // Past the size the stat gave, the file grew meanwhile: read on in pieces.
        bool past = done == text.size();
        ssize_t got = past ? ::read(fd, more, sizeof more) : ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of the file, found by one more read after the last expected byte.
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        if (past) text.append(more, static_cast<size_t>(got));
        // An appended piece grows the text and the count alike, so the loop stays in its
        // reading-on mode.
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (failed) {
        Log::Error("Cannot read file: " + path);
        text.clear();
        return false;
    }
    // Cuts the unread tail when the file shrank after the stat.
    text.resize(done);
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text, unsigned mode) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part, and SyncFolder could not open an empty path.
    if (folder.empty()) folder = ".";
    std::string temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        Log::Error("Cannot write file: " + path + ": " + ErrnoText());
        return false;
    }
    // open() applies the umask; a secret file must end up exactly as asked.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteFully(fd, text) && ::fsync(fd) == 0;
    // Taken at once, since close() and unlink() below may change errno.
    std::string failure = ok ? std::string() : ErrnoText();
    // close() can report a late write error, so it decides success too; an earlier failure keeps
    // its own text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText();
    }
    // The old file is first touched here, when the new text is already complete on disk.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write file: " + path + ": " + failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        pid_t writer = TempWriter(name);
        std::error_code statusError;
        // Looks at the link itself, so a symbolic link with a matching name is left alone.
        bool plainFile = std::filesystem::is_regular_file(it->symlink_status(statusError));
        if (writer == 0 || !plainFile || WriterRunning(writer)) continue;
        if (::unlink(it->path().c_str()) != 0) {
            Log::Warning("Cannot remove the stale temporary file " + it->path().string() + ": " + ErrnoText());
            continue;
        }
        Log::Info("Removed the stale temporary file " + name);
        ++removed;
    }
    if (ec) Log::Warning("Cannot look for stale temporary files in " + folder + ": " + ec.message());
    return removed;
}

bool Files::EnsureFolder(const std::string& path, unsigned mode) {
    std::error_code ec;
    // An existing folder keeps its permissions; the mode applies only to one made here.
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("Cannot create folder: " + path + ": " + ec.message());
        return false;
    }
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
    return true;
}

bool Files::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Equality is included to catch a trailing slash: for "a/" the second round starts at 2, the
    // size, and finds an empty piece.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view piece = path.substr(start, end - start);
        // Whole pieces are compared, so a name such as "a..b" is allowed.
        if (piece.empty() || piece == "." || piece == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
