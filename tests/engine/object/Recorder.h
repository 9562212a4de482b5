/*
 * Appends label and callback name to one list, so a test can compare the order of callbacks across
 * several objects; per-frame callbacks can be left out through a constructor flag.
 */
#pragma once
// A behaviour that writes every callback it gets into a shared list.
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace enginetest {

// Inline makes this one list for the whole program, so each test has to clear it first.
inline std::vector<std::string> events;

class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string name = "r", bool frames = true) : label(std::move(name)), logFrames(frames) {}
    std::string label;
    bool logFrames;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Frame("Update"); }
    void LateUpdate() override { Frame("LateUpdate"); }
    void FixedUpdate() override { Frame("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Quit, Pause and Resume are logged under these short names, not the callback's own.
    void OnApplicationQuit() override { Note("Quit"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const char* what) { events.push_back(label + "." + what); }
    void Frame(const char* what) {
        if (logFrames) Note(what);
    }
};

}  // namespace enginetest
