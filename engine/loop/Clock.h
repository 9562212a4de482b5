#pragma once
// The device clock (Unix time). The host holds one; tests inject a manual clock.
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
    int64_t NowUt() const;
    // The host reports every frame's real delta (a manual clock may follow it).
    virtual void OnFrame(double /*realDelta*/) {}
};

class SystemClock : public Clock {
public:
    double NowSeconds() const override;
};

// Set by hand; by default it also moves on with the host's real frame time, so
// a test that runs ten seconds of frames sees ten seconds pass.
class ManualClock : public Clock {
public:
    explicit ManualClock(double startUt = 1767225600.0, bool followFrames = true)
        : now(startUt), follow(followFrames) {}
    double NowSeconds() const override { return now; }
    void OnFrame(double realDelta) override {
        if (follow) now += realDelta;
    }
    void Set(double ut) { now = ut; }
    void Advance(double seconds) { now += seconds; }
    void SetFollowFrames(bool on) { follow = on; }

private:
    double now;
    bool follow;
};

// The current host's clock (a system clock when there is no host).
int64_t NowUt();
double NowSeconds();

}  // namespace engine
