/*
 * Gives the handler one interface for a state's behaviour and two ways to supply it: override the
 * virtual methods, or hand callbacks to FiniteStateAction, which forwards to those that are set.
 * The base also keeps time for the state. The handler adds each frame to deltaSeconds, asks
 * IsExpire, and fires the stored input once that is true.
 */
#pragma once
// What happens in one state: enter, exit and per-frame update, plus the state's
// expiry bookkeeping (elapsed seconds, duration, the input fired on expiry).
#include <functional>
#include <utility>

using FSMDelegate = std::function<void()>;
using FSMDelegateWithFloatParam = std::function<void(float deltaSeconds)>;

class FiniteStateActionBase {
public:
    FiniteStateActionBase() = default;
    // Needed because the handler owns derived actions through pointers to this base.
    virtual ~FiniteStateActionBase() = default;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate(float deltaSeconds) { (void)deltaSeconds; }

    void SetDuration(float duration, int input) {
        deltaSeconds = 0.0f;
        expiration = duration;
        inputEvent = input;
    }
    // A duration of 0 means no expiry. With 5, a count of 4.9 has not expired and 5.0 has.
    bool IsExpire() const { return expiration != 0.0f && deltaSeconds >= expiration; }
    void Clear() {
        deltaSeconds = 0.0f;
        expiration = 0.0f;
    }
    int GetInputEvent() const { return inputEvent; }

    // Running total for the state, not one frame's step; a transition out or an expiry sets it
    // back to 0.
    float deltaSeconds = 0.0f;
    int inputEvent = -1;

protected:
    float expiration = 0.0f;
};

// P for actions whose enter callback takes no parameter.
class FiniteStateNoneParam {};

template <class T, class P>
class FiniteStateAction : public FiniteStateActionBase {
public:
    using FSMDelegateWithParam = std::function<void(const P& param)>;

    explicit FiniteStateAction(T* container) : container(container) {}
    FiniteStateAction(T* container, FSMDelegate onEnter, FSMDelegate onExit, FSMDelegateWithFloatParam onUpdate)
        : onEnter(std::move(onEnter)), onExit(std::move(onExit)), onUpdate(std::move(onUpdate)),
          container(container) {}
    FiniteStateAction(T* container, FSMDelegateWithParam onEnterWithParam, FSMDelegate onExit,
                      FSMDelegateWithFloatParam onUpdate)
        : onEnterWithParam(std::move(onEnterWithParam)), onExit(std::move(onExit)),
          onUpdate(std::move(onUpdate)), container(container) {}

    // Each constructor fills at most one of the two enter callbacks; with neither set, entry does
    // nothing.
    void OnEnter() override {
        if (onEnter) {
            onEnter();
        } else if (onEnterWithParam) {
            onEnterWithParam(param);
        }
    }
    void OnExit() override {
        if (onExit) onExit();
    }
    void OnUpdate(float seconds) override {
        if (onUpdate) onUpdate(seconds);
    }

    // Kept for every later entry until replaced.
    void SetParam(const P& value) { param = value; }

    FSMDelegate onEnter;
    FSMDelegateWithParam onEnterWithParam;
    FSMDelegate onExit;
    FSMDelegateWithFloatParam onUpdate;

protected:
    // Borrowed, and kept for derived classes: the methods here do not use it.
    T* container;
    // P needs a default constructor, and an entry before the first SetParam sees that default
    // value.
    P param{};
};
