// The client: builds the headless host and runs frames, in real time by default
// or a fixed number of frames or seconds at a fixed delta.
#include <cmath>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameBoot.h"
#include "app/ScriptOption.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/ServiceOptions.h"
#include "stage/BalanceReport.h"

namespace {

// The handler may interrupt any instruction, and this is the type the language lets it write
// portably. The frame-start hook in main reads it.
volatile std::sig_atomic_t stopSignal = 0;

// Does no more than set the flag, because logging, allocating or quitting the engine is not
// allowed inside a signal handler.
void OnStopSignal(int) { stopSignal = 1; }

// The defaults double as "not given": 0 frames or seconds selects no fixed-length run, and an
// empty path leaves the engine's own setting alone.
struct Options {
    int frames = 0;
    double seconds = 0.0;
    std::string dataDir;
    std::string logLevel = "info";
    std::string resources;
    std::string streaming;
    bool offline = false;
    std::string entry;
    // Optional, so that an explicit seed of 0 differs from no seed.
    std::optional<uint32_t> seed;
    std::string scene;
    bool battleLog = false;
};

void AddOptions(CLI::App& app, Options& o) {
    // Zero is rejected here, which keeps it free to mean that the option was absent.
    auto* frames = app.add_option("--frames", o.frames, "Run this many frames at a fixed delta, then quit")
                       ->check(CLI::PositiveNumber);
    // A run has one length, so giving both options is a parse error.
    app.add_option("--seconds", o.seconds, "Run this many seconds of frames at a fixed delta, then quit")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (default: the user's data directory)");
    app.add_option("--log-level", o.logLevel, "Lowest level logged: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_option("--resources", o.resources, "The app's resource folder");
    app.add_option("--streaming", o.streaming, "The app's streaming-assets folder");
    app.add_flag("--offline", o.offline, "Developer offline mode");
    app.add_option("--entry", o.entry, "The game server's entry address, http://HOST:PORT/");
    app.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)");
    app.add_option("--scene", o.scene, "Play this scene instead of the title, e.g. BalanceTest");
    app.add_flag("--battle-log", o.battleLog, "Log every unit's entry, hit and death in battle, as the balance test does");
}

// Logged so that any run, the clock-seeded ones too, can be replayed.
void SeedRandom(const Options& o, engine::Host& host) {
    // Wrapping at 2^32 keeps the value in range for the cast, as converting a larger double to
    // uint32_t is undefined. For example, 5,000,000 s is 5,000,000,000 ms, which wraps to
    // 705,032,704.
    const double millis = std::fmod(host.GetClock().NowSeconds() * 1000.0, 4294967296.0);
    const uint32_t seed = o.seed ? *o.seed : static_cast<uint32_t>(millis);
    engine::Random::InitState(seed);
    engine::Log::Info("client: random seed " + std::to_string(seed));
}

// Any other name falls back to Info; the option's check lets only the three listed names get this
// far.
engine::LogLevel LevelOf(const std::string& name) {
    if (name == "warning") return engine::LogLevel::Warning;
    if (name == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

bool OpenDataFolder(const Options& o) {
    // The override must come first, since the log file's path and the cleanup below both use this
    // folder.
    if (!o.dataDir.empty()) engine::Files::SetPersistentDataPath(o.dataDir);
    const std::string& folder = engine::Files::PersistentDataPath();
    // An unusable folder stops the start, while a log file that cannot be opened costs only a
    // warning.
    if (!engine::Files::EnsureFolder(folder)) {
        engine::Log::Error("Cannot use the data folder " + folder);
        return false;
    }
    if (!engine::Log::OpenFile(engine::Files::DataPath("client.log"))) {
        engine::Log::Warning("Cannot open the log file in " + folder);
    }
    // A client killed mid-save leaves its temporary copy (the credentials' too) behind.
    engine::Files::RemoveStaleTemporaries(folder);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Farm client"};
    Options options;
    AddOptions(app, options);
    std::string script;
    AddScriptOption(app, script);
    engine::PhoneServiceSettings services;
    engine::AddPhoneServiceOptions(app, services);
    // This macro returns from main by itself on a parse error or a help request, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);

    // Set before the data folder is opened, so that messages from that step already obey the
    // chosen level.
    engine::Log::SetMinLevel(LevelOf(options.logLevel));
    if (!OpenDataFolder(options)) return 1;

    engine::Host host(std::make_unique<engine::SystemClock>());
    // Seeded ahead of the boot, because BootGame already runs a frame and random draws made there
    // must be repeatable too.
    SeedRandom(options, host);
    BalanceReport::SetBattleLog(options.battleLog);
    engine::Device::SetUtcOffsetSeconds(engine::Device::MachineUtcOffsetSeconds());
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // Turns a signal into a normal quit at the start of the next frame, where engine calls are
    // allowed. It applies to scripted, fixed-length and real-time runs alike.
    host.AddFrameStartHook([] {
        if (stopSignal) engine::Device::Quit();
    });
    // Both folders have to be set before BootGame, which starts the root on the shipped data and
    // loads the first scene.
    if (!options.resources.empty()) engine::Resources::SetRoot(options.resources);
    if (!options.streaming.empty()) engine::AssetBundle::SetStreamingAssetsPath(options.streaming);
    // Engine and game component types are registered before the boot creates the root object and
    // loads scenes.
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::PhoneServices::Launch(services, host.GetClock().NowUt());
    engine::AttachEngine(host);
    if (!BootGame(host, GameBootOptions{options.offline, options.entry, options.scene})) return 1;

    // A script takes over the whole run: `--frames` and `--seconds` have no effect beside it, and
    // its status becomes the exit code.
    if (!script.empty()) {
        // Scripted frames run at a fixed delta far faster than real time: give the game
        // server's answers a moment each frame, as a player's frame would.
        host.AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        int status = RunClientScript(host, script);
        // The settings store closes after the host has quit, so code that runs during the quit can
        // still use it. The normal ending below keeps the same order.
        host.Quit();
        engine::Prefs::Close();
        engine::Log::OpenFile("");
        return status;
    }

    int frames = 0;
    // At most one length is set, so the order of these tests decides nothing; with neither, the
    // client runs in real time until something quits it.
    if (options.frames > 0) {
        frames = host.RunFrames(options.frames);
    } else if (options.seconds > 0.0) {
        frames = host.RunSeconds(static_cast<float>(options.seconds));
    } else {
        frames = host.RunRealTime();
    }
    host.Quit();
    engine::Prefs::Close();
    engine::Log::Info("client: ran " + std::to_string(frames) + " frames");
    engine::Log::OpenFile("");
    return 0;
}
