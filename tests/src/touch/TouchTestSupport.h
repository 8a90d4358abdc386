/*
 * Helpers for touch tests: observers that write the callbacks they receive into the shared call
 * trace, and builders for touch scripts and bare touch records. The callbacks of an observer
 * funnel into one private Note, which records first and then runs the optional hook, so anything a
 * hook records itself lands after the entry of the callback it runs in. The recorders are
 * templates over their base class, so the same recording code serves as a plain object and as an
 * engine component.
 */
#pragma once

#include "CallTrace.h"

#include "src/touch/IMultiTouchObserver.h"
#include "src/touch/IUnboundSingleTouchObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/input/TouchScript.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TouchTests {

// Indexed by the enumerator's value, so the names must stay in the order of TouchPhase, counted
// from zero.
inline const char* PhaseName(PelkTouch::TouchPhase phase) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    return names[static_cast<int>(phase)];
}

// A touch script whose frame numbers count from the frame after `framesRun` (a script's frames are the
// engine's frame counts).
inline std::shared_ptr<Engine::TouchScript> Script(std::string_view text, int64_t framesRun = 0) {
    if (framesRun == 0) return Engine::TouchScript::Parse(text);
    std::string shifted;
    const std::string key = "\"frame\": ";
    size_t at = 0;
    // Copies the text piece by piece and adds framesRun to each frame number: with framesRun 5, a
    // 3 after the key becomes 8. The key must match to the character, including its single space,
    // or the number stays as it is.
    for (size_t found; (found = text.find(key, at)) != std::string_view::npos;) {
        size_t end = found + key.size();
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        shifted += text.substr(at, found + key.size() - at);
        // stoll throws when given no digits, so a digit has to follow the key directly.
        shifted += std::to_string(std::stoll(std::string(text.substr(found + key.size(), end - found - key.size()))) +
                                  framesRun);
        at = end;
    }
    // The rest after the last number, or the whole text when the key never occurs.
    shifted += text.substr(at);
    return Engine::TouchScript::Parse(shifted);
}

struct NoBase {};

// A single-touch observer that writes "name.Callback:id" (or with the record's phase for moves) into the
// call trace, claims as told, and runs an optional hook inside each callback.
template <class Base> class RecordingObserverOf : public Base, public PelkTouch::IUnboundSingleTouchObserver {
public:
    std::string name = "observer";
    bool claims = true;
    bool unboundClaims = false;
    std::function<void(const char* callback, PelkTouch::Touch&)> hook;

    bool OnTouchBegan(PelkTouch::Touch& touch) override { return Note("Began", touch, claims); }
    // A stationary record delivered here is traced as Stationary, not Moved; the other callbacks
    // write fixed names whatever the phase.
    void OnTouchMoved(PelkTouch::Touch& touch) override { Note(PhaseName(touch.Phase()), touch, false); }
    void OnTouchEnded(PelkTouch::Touch& touch) override { Note("Ended", touch, false); }
    void OnTouchCancelled(PelkTouch::Touch& touch) override { Note("Cancelled", touch, false); }
    bool OnUnboundTouchBegan(PelkTouch::Touch& touch) override { return Note("UnboundBegan", touch, unboundClaims); }
    bool OnUnboundTouchMoved(PelkTouch::Touch& touch) override { return Note("UnboundMoved", touch, unboundClaims); }
    bool OnUnboundTouchEnded(PelkTouch::Touch& touch) override { return Note("UnboundEnded", touch, unboundClaims); }
    bool OnUnboundTouchCancelled(PelkTouch::Touch& touch) override {
        return Note("UnboundCancelled", touch, unboundClaims);
    }

private:
    bool Note(const char* callback, PelkTouch::Touch& touch, bool answer) {
        Support::CallTrace::Record(name + "." + callback + ":" + std::to_string(touch.Identifier()));
        // The answer was passed in by value, so a hook that changes the claim flags affects later
        // callbacks only.
        if (hook) hook(callback, touch);
        return answer;
    }
};

using RecordingObserver = RecordingObserverOf<NoBase>;
using RecordingComponent = RecordingObserverOf<Engine::Behaviour>;

// A multi-touch observer that writes "name.Touches<Phase>[ids]" into the call trace.
template <class Base> class MultiRecorderOf : public Base, public PelkTouch::IMultiTouchObserver {
public:
    std::string name = "multi";
    std::function<void(const char* callback)> hook;

    void OnTouchesBegan(PelkTouch::TouchSpan touches) override { Note("Began", touches); }
    void OnTouchesMoved(PelkTouch::TouchSpan touches) override { Note("Moved", touches); }
    void OnTouchesEnded(PelkTouch::TouchSpan touches) override { Note("Ended", touches); }
    void OnTouchesCancelled(PelkTouch::TouchSpan touches) override { Note("Cancelled", touches); }

private:
    void Note(const char* callback, PelkTouch::TouchSpan touches) {
        std::string entry = name + ".Touches" + callback + "[";
        // Ids keep the order of the span: touches 3 and 5 give "multi.TouchesBegan[3,5]", an empty
        // span gives "[]".
        for (size_t i = 0; i < touches.size(); ++i)
            entry += (i ? "," : "") + std::to_string(touches[i]->Identifier());
        Support::CallTrace::Record(entry + "]");
        if (hook) hook(callback);
    }
};

using MultiRecorder = MultiRecorderOf<NoBase>;
using MultiRecorderComponent = MultiRecorderOf<Engine::Behaviour>;

// A record as the dispatcher makes one, for handler tests that need no frames.
inline PelkTouch::TouchPtr MakeTouch(int identifier, PelkTouch::TouchPhase phase = PelkTouch::TouchPhase::Began,
                                     Engine::Vector2 position = {10, 10}) {
    auto touch = std::make_shared<PelkTouch::Touch>();
    touch->SetIdentifier(identifier);
    touch->SetPhase(phase);
    // The first position also becomes the initial one, so the record starts with no distance
    // moved.
    touch->SetPosition(position);
    return touch;
}

} // namespace TouchTests
