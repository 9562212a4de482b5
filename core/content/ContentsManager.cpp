#include "core/content/ContentsManager.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/content/CompanionContents.h"
#include "core/DebugUtil.h"
#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/files/Files.h"
#include "engine/scene/Resources.h"

const LocalizationTextContents* ContentsManager::Texts = nullptr;
const LocalizationDialogContents* ContentsManager::Dialogs = nullptr;

namespace {
ContentsManager::RegistryProvider registryProvider = nullptr;
ContentsManager* liveRegistry = nullptr;

// Rows that repeat an id: the designer meant one of them, and only the later one counts.
template <class Row>
void ReportRepeatedIds(const std::string& path, const std::vector<Row>& rows) {
    constexpr size_t kNamed = 10;
    // Tables are written in id order: rising ids repeat none, and need no sorted copy.
    if (std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id >= b.id; }) ==
        rows.end()) {
        return;
    }
    std::vector<int32_t> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) ids.push_back(row.id);
    std::sort(ids.begin(), ids.end());
    std::vector<int32_t> repeated;
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] == ids[i - 1] && (repeated.empty() || repeated.back() != ids[i])) repeated.push_back(ids[i]);
    }
    if (repeated.empty()) return;
    std::string named;
    for (size_t i = 0; i < repeated.size() && i < kNamed; ++i) named += (i ? ", " : "") + std::to_string(repeated[i]);
    if (repeated.size() > kNamed) named += " and " + std::to_string(repeated.size() - kNamed) + " more";
    DebugUtil::LogError(path + ": repeated row ids " + named + " (the later row wins)");
}

template <class... T>
struct TableList {
    static constexpr size_t kCount = sizeof...(T);
};

// The order is part of the behaviour: later tables' loads may read earlier ones.
using LoadOrder = TableList<ZoneContents, ZonePackContents, MonsterContents, ItemContents, EquipContents,
                            ShopContents, PostContents, CompanionContents, SkillContents, CraftContents,
                            StructCostContents, GardenContents, GiftContents, TalkContents, PackageContents,
                            MonPackContents, LocalizationDialogContents, SupporterContents, GameDataContents,
                            LocalizationTextContents, CalDataContents, SystemUserContents, SystemMentoContents>;

// The table's place in the load order; the list's size when it is not in it.
template <class T, class... All>
constexpr size_t PlaceIn(TableList<All...>) {
    size_t at = 0;
    bool found = false;
    ((found = found || std::is_same_v<T, All>, at += found ? 0 : 1), ...);
    return at;
}

template <class T>
void ApplyLanguage(T& table, LocalizationType language) {
    if constexpr (requires { table.language; }) table.language = language;
}

bool InSlotRange(const IContent& table) {
    auto slot = static_cast<int32_t>(table.GetContentType());
    return slot >= 0 && slot < static_cast<int32_t>(ContentIndex::COUNT);
}

// The resource's whole text, with room past it for the parser; false (nothing logged)
// when it is refused, missing, unreadable, empty or changing size: the load step's
// own read then meets the same and reports it.
bool ReadFileQuietly(const std::string& path, std::string& out) {
    // No separate existence check: open and fstat meet a missing or odd file alike.
    if (!engine::Files::IsSafeRelativePath(path)) return false;
    std::optional<std::string> file = engine::Resources::FilePath(path);
    int fd = file ? ::open(file->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat info {};
    bool ok = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    const size_t size = ok ? static_cast<size_t>(info.st_size) : 0;
    if (ok) {
        out.reserve(size + 64);
        out.resize(size + 1);  // room for one byte more: a file that grew meanwhile fills it
    }
    size_t done = 0;
    while (ok) {
        ssize_t got = ::read(fd, out.data() + done, size + 1 - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        done += static_cast<size_t>(got);
        // A regular file's read comes short only at its end.
        if (done >= size) break;
    }
    ok = ok && done == size;
    if (fd >= 0) ::close(fd);
    if (ok) out.resize(size);
    return ok;
}

// A table read and parsed with nothing logged; null on any failure, which its load
// step then meets again and reports in its turn.
template <class T>
std::unique_ptr<IContent> ReadQuietly(LocalizationType language, std::string& buffer) {
    auto table = std::make_unique<T>();
    ApplyLanguage(*table, language);
    if (!InSlotRange(*table)) return nullptr;
    if (!ReadFileQuietly(table->GetFilePath(), buffer)) return nullptr;
    if (!JsonHelper::ReadTable(buffer, *table)) return nullptr;
    ApplyLanguage(*table, language);  // reading starts from a fresh record
    return table;
}

// The cores this process may run on: under an affinity mask (taskset, a container's
// cpuset) helpers beyond it only take turns with the starting thread.
unsigned UsableCores(unsigned machine) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return machine;
    return std::clamp(static_cast<unsigned>(CPU_COUNT(&set)), 1u, machine);
}

// Reading and parsing are most of start-up and touch nothing shared; each table's
// load, its lines and the registry stay on the starting thread, in order.
constexpr unsigned kMaxReadThreads = 4;

// Tables are taken in load order by the starting thread and by a few helpers. The
// starting thread reads a table itself when no helper has begun it; while a helper
// is still on the one it needs, it reads the next untaken one instead of waiting.
class ReadAhead {
public:
    using Reader = std::unique_ptr<IContent> (*)(LocalizationType, std::string&);
    static constexpr size_t kCount = LoadOrder::kCount;
    enum : int { kWaiting, kTaken, kDone };

    explicit ReadAhead(LocalizationType language) : language(language) {
        engine::Resources::Root();  // settles the default root before the helpers use it
        static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // Helpers only on cores the machine leaves idle: on a busy one they wait for a
        // turn, and start-up with them.
        double load = 0.0;
        const unsigned busy = ::getloadavg(&load, 1) == 1 ? static_cast<unsigned>(std::ceil(load)) : 0;
        const unsigned idle = cores > busy ? cores - busy : 0;
        const unsigned count = std::min({idle, UsableCores(cores), kMaxReadThreads}) - (idle > 0 ? 1 : 0);
        helpers.reserve(count);
        try {
            for (unsigned i = 0; i < count; ++i) {
                helpers.emplace_back([this] {
                    std::string buffer;
                    for (size_t at = next++; at < kCount; at = next++) Claim(at, buffer);
                });
            }
        } catch (const std::system_error&) {
            // No thread to spare: the ones started and the starting thread read the rest.
        }
    }
    ~ReadAhead() {
        next = kCount;  // a failed start-up leaves the rest unread
        for (std::thread& helper : helpers) helper.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    std::unique_ptr<IContent> Take(size_t at, std::string& buffer) {
        Claim(at, buffer);
        // While a helper reads this one, read the next untaken one rather than wait.
        while (!Done(at) && next < kCount) Claim(next++, buffer);
        for (int state; (state = states[at].load(std::memory_order_acquire)) != kDone;) {
            states[at].wait(state, std::memory_order_acquire);
        }
        return std::move(tables[at]);
    }

private:
    bool Done(size_t at) const { return states[at].load(std::memory_order_acquire) == kDone; }

    void Claim(size_t at, std::string& buffer) {
        if (at >= kCount) return;
        int expected = kWaiting;
        if (!states[at].compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) return;
        try {
            tables[at] = readers[at](language, buffer);
        } catch (...) {
            // Out of memory on a helper: its load step reads the table again and reports
            // what it meets on the starting thread, as a start-up of one thread would.
            tables[at] = nullptr;
        }
        states[at].store(kDone, std::memory_order_release);
        states[at].notify_all();
    }

    static constexpr std::array<Reader, kCount> readers = []<class... T>(TableList<T...>) {
        return std::array<Reader, kCount>{&ReadQuietly<T>...};
    }(LoadOrder{});

    const LocalizationType language;
    std::array<std::atomic<int>, kCount> states{};
    std::array<std::unique_ptr<IContent>, kCount> tables;
    std::atomic<size_t> next{0};
    std::vector<std::thread> helpers;
};

// The read-ahead of the start-up running on this thread, and the registry it is for.
struct ActiveReadAhead {
    const ContentsManager* owner = nullptr;
    ReadAhead* ahead = nullptr;
};
thread_local ActiveReadAhead active;

// The load step's table already read and parsed on a helper thread, or null (then
// the step reads it itself, and logs what fails as it always has).
template <class T>
std::unique_ptr<T> TakeReadAhead(const ContentsManager* owner, std::string& buffer) {
    constexpr size_t at = PlaceIn<T>(LoadOrder{});
    if constexpr (at == LoadOrder::kCount) {
        return nullptr;
    } else {
        if (active.owner != owner || !active.ahead) return nullptr;
        // The reader at this place made a T.
        return std::unique_ptr<T>(static_cast<T*>(active.ahead->Take(at, buffer).release()));
    }
}
}  // namespace

ContentsManager::ContentsManager() { liveRegistry = this; }

ContentsManager::~ContentsManager() {
    if (liveRegistry == this) liveRegistry = nullptr;
    // The static handles must not outlive the tables they point to.
    if (Texts && Texts == GetContents<LocalizationTextContents>(ContentIndex::LOCALIZATION)) Texts = nullptr;
    if (Dialogs && Dialogs == GetContents<LocalizationDialogContents>(ContentIndex::DIALOG)) Dialogs = nullptr;
}

void ContentsManager::SetTextLoader(TextLoader loader) { textLoader = std::move(loader); }

IContent* ContentsManager::GetSlot(ContentIndex index) const {
    auto i = static_cast<int32_t>(index);
    if (i < 0 || i >= static_cast<int32_t>(ContentIndex::COUNT)) {
        DebugUtil::Assert(false, "content slot out of range: " + std::to_string(i));
        return nullptr;
    }
    return _contentList[static_cast<size_t>(i)].get();
}

int ContentsManager::FilledSlotCount() const {
    int n = 0;
    for (const auto& slot : _contentList) n += slot ? 1 : 0;
    return n;
}

const std::string* ContentsManager::ReadText(const std::string& path) {
    if (!textLoader) return JsonHelper::LoadTextInto(path, readBuffer) ? &readBuffer : nullptr;
    std::optional<std::string> text = textLoader(path);
    if (!text || text->empty()) {
        JsonHelper::ReportMissing(path);
        return nullptr;
    }
    readBuffer = std::move(*text);
    return &readBuffer;
}

template <class T>
bool ContentsManager::LoadContents() {
    std::unique_ptr<T> table = TakeReadAhead<T>(this, readBuffer);
    if (!table) {
        table = std::make_unique<T>();
        ApplyLanguage(*table, language);
        if (!InSlotRange(*table)) {
            DebugUtil::Assert(false, "content slot out of range: " +
                                         std::to_string(static_cast<int32_t>(table->GetContentType())));
            return false;
        }
        const std::string path = table->GetFilePath();
        const std::string* text = ReadText(path);
        // A missing or broken file leaves its slot empty and does not stop start-up.
        if (!text || !JsonHelper::ParseJson(*text, path, *table)) {
            notLoaded.push_back(path);
            return true;
        }
        ApplyLanguage(*table, language);  // reading starts from a fresh record
    }
    if (!table->Load()) return false;
    if constexpr (requires { table->Ids(); table->Rows(); }) ReportRepeatedIds(table->GetFilePath(), table->Rows());
    _contentList[static_cast<size_t>(table->GetContentType())] = std::move(table);
    return true;
}

bool ContentsManager::RunLoadSteps() {
    auto step = [this]<class T>() {
        if constexpr (std::is_same_v<T, LocalizationDialogContents>) {
            return LoadDialogs();
        } else if constexpr (std::is_same_v<T, LocalizationTextContents>) {
            return LoadTexts();
        } else {
            return LoadContents<T>();
        }
    };
    return [&]<class... T>(TableList<T...>) { return (step.template operator()<T>() && ...); }(LoadOrder{});
}

bool ContentsManager::LoadDialogs() {
    if (!LoadContents<LocalizationDialogContents>()) return false;
    Dialogs = GetContents<LocalizationDialogContents>(ContentIndex::DIALOG);
    return true;
}

bool ContentsManager::LoadTexts() {
    if (!LoadContents<LocalizationTextContents>()) return false;
    Texts = GetContents<LocalizationTextContents>(ContentIndex::LOCALIZATION);
    return true;
}

bool ContentsManager::ValidateContents() {
    for (const auto& slot : _contentList) {
        if (slot && !slot->Validate()) {
            DebugUtil::LogError("Failed to validate: " + slot->GetName());
            return false;
        }
    }
    return true;
}

bool ContentsManager::Start() {
    if (_init) {
        DebugUtil::LogWarning("Already loaded ContentsManager");
        return true;
    }
    bool loaded;
    {
        // A test's own loader is read on this thread alone.
        std::unique_ptr<ReadAhead> ahead = textLoader ? nullptr : std::make_unique<ReadAhead>(language);
        // Undone first on every way out (a debug-build assertion throws), then joined.
        struct Activate {
            ActiveReadAhead saved = active;
            ~Activate() { active = saved; }
        } activate;
        active = {this, ahead.get()};
        loaded = RunLoadSteps();
    }
    readBuffer = std::string();  // the largest table's text: not kept after start-up
    if (!loaded || !ValidateContents()) {
        DebugUtil::LogError("Failed to initialize ContentsManager");
        DebugUtil::Assert(false);
        return false;
    }
    _init = true;
    DebugUtil::Log("Init ContentsManager");
    return true;
}

void ContentsManager::SetRegistryProvider(RegistryProvider provider) { registryProvider = provider; }

ContentsManager* ContentsManager::Registry() {
    return registryProvider ? registryProvider() : liveRegistry;
}

namespace {
template <class T>
const T* Slot(ContentIndex index) {
    ContentsManager* registry = ContentsManager::Registry();
    return registry ? registry->GetContents<T>(index) : nullptr;
}
}  // namespace

const ZoneContents* ContentsManager::Zones() { return Slot<ZoneContents>(ContentIndex::ZONE); }
const ZonePackContents* ContentsManager::ZonePacks() { return Slot<ZonePackContents>(ContentIndex::ZONE_PACK); }
const MonsterContents* ContentsManager::Monsters() { return Slot<MonsterContents>(ContentIndex::MONSTER); }
const MonPackContents* ContentsManager::MonPacks() { return Slot<MonPackContents>(ContentIndex::MON_PACK); }
const ItemContents* ContentsManager::Items() { return Slot<ItemContents>(ContentIndex::ITEM); }
const EquipContents* ContentsManager::Equips() { return Slot<EquipContents>(ContentIndex::EQUIP); }
const ShopContents* ContentsManager::Shops() { return Slot<ShopContents>(ContentIndex::SHOP); }
const PostContents* ContentsManager::Posts() { return Slot<PostContents>(ContentIndex::POST); }
const CompanionContents* ContentsManager::Companions() { return Slot<CompanionContents>(ContentIndex::COMPANION); }
const SkillContents* ContentsManager::Skills() { return Slot<SkillContents>(ContentIndex::SKILL); }
const CraftContents* ContentsManager::Crafts() { return Slot<CraftContents>(ContentIndex::CRAFT); }
const StructCostContents* ContentsManager::StructCosts() { return Slot<StructCostContents>(ContentIndex::STRUCTCOST); }
const GardenContents* ContentsManager::Gardens() { return Slot<GardenContents>(ContentIndex::GARDEN); }
const GiftContents* ContentsManager::Gifts() { return Slot<GiftContents>(ContentIndex::GIFT); }
const TalkContents* ContentsManager::Talks() { return Slot<TalkContents>(ContentIndex::TALK); }
const PackageContents* ContentsManager::Packages() { return Slot<PackageContents>(ContentIndex::PACKAGE); }
const SupporterContents* ContentsManager::Supporters() { return Slot<SupporterContents>(ContentIndex::SUPPORTER); }
const GameDataContents* ContentsManager::GameData() { return Slot<GameDataContents>(ContentIndex::GAME_DATA); }
const CalDataContents* ContentsManager::CalData() { return Slot<CalDataContents>(ContentIndex::CAL_DATA); }
const SystemUserContents* ContentsManager::SystemUser() { return Slot<SystemUserContents>(ContentIndex::SYSTEM_USER); }
const SystemMentoContents* ContentsManager::SystemMento() { return Slot<SystemMentoContents>(ContentIndex::SYETEM_MENTO); }
