/*
 * Turns contact callbacks into text that tests can compare. The overrides hand the other collider
 * to Record, which writes the trace entry first and runs the hook second, so whatever a hook
 * causes appears after the call that caused it. Collision overrides store their record before
 * either of these.
 */
#pragma once

#include "CallTrace.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTests {

// Records every contact callback as "<label>.<Callback>(<other object's name>)" in the CallTrace, keeps the
// collision records, and runs an optional hook on each call.
class ContactProbe : public Engine::Behaviour {
public:
    using Hook = std::function<void(ContactProbe&, Engine::Collider2D* other)>;

    ContactProbe() = default;
    explicit ContactProbe(std::string label) : m_Label(std::move(label)) {}

    std::string m_Label = "probe";
    // Silences stay entries in the trace alone: OnCollisionStay2D still appends to m_Collisions
    // when this is false.
    bool m_RecordStay = true;
    Hook m_OnTriggerEnter, m_OnTriggerExit, m_OnCollisionEnter;
    std::vector<Engine::Collision2D> m_Collisions;

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override { Record("TriggerEnter", other, m_OnTriggerEnter); }
    void OnTriggerStay2D(Engine::Collider2D* other) override {
        if (m_RecordStay) Record("TriggerStay", other, {});
    }
    void OnTriggerExit2D(Engine::Collider2D* other) override { Record("TriggerExit", other, m_OnTriggerExit); }
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        m_Collisions.push_back(c);
        Record("CollisionEnter", c.collider, m_OnCollisionEnter);
    }
    void OnCollisionStay2D(const Engine::Collision2D& c) override {
        m_Collisions.push_back(c);
        if (m_RecordStay) Record("CollisionStay", c.collider, {});
    }
    void OnCollisionExit2D(const Engine::Collision2D& c) override {
        m_Collisions.push_back(c);
        Record("CollisionExit", c.collider, {});
    }

private:
    void Record(const char* what, Engine::Collider2D* other, const Hook& hook) {
        Support::CallTrace::Record(m_Label + "." + what + "(" + (other ? other->GetGameObject()->Name() : "null") +
                                   ")");
        // A hook may destroy this probe or replace the member it came from, so a local copy is
        // called and no member is touched after it. An empty hook, as the stay callbacks pass, is
        // skipped.
        if (Hook copy = hook) copy(*this, other);
    }
};

} // namespace PhysicsTests
