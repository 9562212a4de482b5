/*
 * Binds `--script` to the caller's string, which must outlive parsing, then plays that file with
 * its report on stdout and returns the status enum's number as the exit code.
 */
#include "app/ScriptOption.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/loop/Host.h"
#include "engine/ui/script/ScriptRunner.h"

void AddScriptOption(CLI::App& app, std::string& path) {
    app.add_option("--script", path,
                   "Run a UI script (wait, click, drag, type, expect steps) and quit with its status");
}

int RunClientScript(engine::Host& host, const std::string& path) {
    engine::ScriptStatus status = engine::RunScriptFile(host, path, std::cout);
    return static_cast<int>(status);
}
