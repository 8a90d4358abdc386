#pragma once

#include "CallTrace.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace Support {

// A behaviour that records each callback it receives in the CallTrace as "<label>.<Callback>", and
// runs an optional hook after recording (to deactivate itself in Awake, destroy something in Update...).
class Probe : public Engine::Behaviour {
public:
    using Hook = std::function<void(Probe&)>;

    Probe() = default;
    explicit Probe(std::string label) : m_Label(std::move(label)) {}

    std::string m_Label = "probe";
    bool m_RecordFrames = true;
    bool m_RecordFixed = false; // FixedUpdate depends on the frame delta, so most traces leave it out
    Hook m_OnAwake, m_OnEnable, m_OnStart, m_OnUpdate, m_OnFixedUpdate, m_OnLateUpdate, m_OnDisable, m_OnDestroy;

protected:
    void Awake() override { Run("Awake", m_OnAwake); }
    void OnEnable() override { Run("OnEnable", m_OnEnable); }
    void Start() override { Run("Start", m_OnStart); }
    void FixedUpdate() override {
        if (m_RecordFixed) CallTrace::Record(m_Label + ".FixedUpdate");
        if (Hook copy = m_OnFixedUpdate) copy(*this);
    }
    void Update() override { RunFrame("Update", m_OnUpdate); }
    void LateUpdate() override { RunFrame("LateUpdate", m_OnLateUpdate); }
    void OnDisable() override { Run("OnDisable", m_OnDisable); }
    void OnDestroy() override { Run("OnDestroy", m_OnDestroy); }
    void OnApplicationPause(bool paused) override { CallTrace::Record(m_Label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { CallTrace::Record(m_Label + ".Quit"); }
    void OnParticleSystemStopped() override { CallTrace::Record(m_Label + ".OnParticleSystemStopped"); }

private:
    // The hook is copied first, so that it may replace itself while it runs.
    void Run(const char* name, const Hook& hook) {
        CallTrace::Record(m_Label + "." + name);
        if (Hook copy = hook) copy(*this);
    }
    void RunFrame(const char* name, const Hook& hook) {
        if (m_RecordFrames) CallTrace::Record(m_Label + "." + name);
        if (Hook copy = hook) copy(*this);
    }
};

// Adds a probe with the label to a new object (or to `object`).
inline Probe* AddProbe(Engine::GameObject* object, std::string label) {
    return object->AddComponent<Probe>(std::move(label));
}

} // namespace Support
