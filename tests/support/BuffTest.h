#pragma once

#include "EngineTest.h"

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/IBuffable.h"
#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>

namespace BuffTest {

using namespace Aerivo::Flying;
using Buffs::BuffEffect;

// A non-owning handle to an object that stands in for a loaded template in a test.
inline Engine::Asset<Engine::GameObject> Shared(Engine::GameObject* object) {
    return Engine::Asset<Engine::GameObject>(std::shared_ptr<void>(), object);
}

inline std::string TargetName(Buffs::IBuffable* target);

// What buffs are applied to in these tests: it can be buffed while `flying`, and writes each notification into
// the call trace as "<name>.OnBuffStart" and so on.
class Target : public Engine::Behaviour, public Buffs::IBuffable {
public:
    bool flying = true;
    int refreshTrails = 0;
    Trails::IPlaneTrail* trail = nullptr;
    Engine::Ref<Engine::Transform> visuals;

    void OnBuffStart(Buffs::IBuff*) override { Support::CallTrace::Record(Name() + ".OnBuffStart"); }
    void OnBuffRefresh(Buffs::IBuff*) override { Support::CallTrace::Record(Name() + ".OnBuffRefresh"); }
    void OnBuffEnd(Buffs::IBuff*) override { Support::CallTrace::Record(Name() + ".OnBuffEnd"); }
    Engine::Transform* Transform() override { return GetTransform(); }
    Engine::Transform* VisualsTransform() override { return visuals.Get(); }
    float Altitude() override { return 0.0f; }
    Engine::Vector2 Velocity() override { return {}; }
    bool IsInUse() override { return false; }
    Trails::IPlaneTrail* CurrentPlaneTrail() override { return trail; }
    void RefreshTrail() override { ++refreshTrails; }
    bool CanBeBuffed() override { return flying; }
};

inline std::string TargetName(Buffs::IBuffable* target) {
    return target ? target->Transform()->GetGameObject()->Name() : "none";
}

// An effect that writes its hooks into the call trace as "<label>.Start(<target>)" and so on, with the values
// the controller sums set by the test, and an optional action run in its update.
class ProbeEffect : public Buffs::BaseBuffEffect {
public:
    std::string label = "effect";
    BuffEffect affects = BuffEffect::None;
    float speed = 0.0f;
    float rotation = 0.0f;
    Trails::PlaneTrailConfig trail;
    bool hasTrail = false;
    Engine::Asset<Engine::GameObject> ammo;
    std::function<void(Buffs::IBuff*, Buffs::IBuffable*)> onUpdate;
    const Engine::GameObject* lastRefreshingPrefab = nullptr;

    BuffEffect Affects() override { return affects; }
    float SpeedBoost() override { return speed; }
    float RotationOffset() override { return rotation; }
    const Trails::PlaneTrailConfig* TrailConfig() override { return hasTrail ? &trail : nullptr; }
    Engine::Asset<Engine::GameObject> WeaponAmmoPrefab() override { return ammo; }
    void OnBuffEffectStart(Buffs::IBuff* buff, Buffs::IBuffable* target, Engine::Transform* source) override {
        BaseBuffEffect::OnBuffEffectStart(buff, target, source);
        Support::CallTrace::Record(label + ".Start(" + TargetName(target) + ")");
    }
    void OnBuffEffectRefresh(Buffs::IBuff* buff, Buffs::IBuffable* target, const Engine::GameObject* prefab,
                             Engine::Transform* source) override {
        BaseBuffEffect::OnBuffEffectRefresh(buff, target, prefab, source);
        lastRefreshingPrefab = prefab;
        Support::CallTrace::Record(label + ".Refresh(" + TargetName(target) + ")");
    }
    void OnBuffEffectUpdate(Buffs::IBuff* buff, Buffs::IBuffable* target) override {
        Support::CallTrace::Record(label + ".Update");
        if (onUpdate) onUpdate(buff, target);
    }
    void OnBuffEffectEnd(Buffs::IBuff*, Buffs::IBuffable* target) override {
        Support::CallTrace::Record(label + ".End(" + TargetName(target) + ")");
    }
    void UseBuffEffect() override {
        BaseBuffEffect::UseBuffEffect();
        Support::CallTrace::Record(label + ".Use");
    }
};

// A trail object's component that remembers what the buff system hands it.
class ProbeTrail : public Engine::Behaviour, public Trails::IPlaneTrail {
public:
    Engine::Ref<Buffs::Buff> source;
    int refreshes = 0;
    const Engine::GameObject* refreshPrefab = nullptr;
    Trails::PlaneTrailConfig config;

    void PreShift() override {}
    void PostShift() override {}
    void Shift(Engine::Vector2) override {}
    void OnTeleport(Aerivo::Interactive::ITeleportable*, const Engine::Vector2&) override {}
    Engine::Transform* Transform() override { return GetTransform(); }
    Buffs::IBuff* TrailSourceBuff() override { return source.Get(); }
    void SetTrailSourceBuff(Buffs::IBuff* buff) override { source = dynamic_cast<Buffs::Buff*>(buff); }
    void Initialize(Engine::Transform*) override {}
    void OnPlaneThrottleStop() override {}
    void OnPlaneThrottleStart() override {}
    const Trails::PlaneTrailConfig& Config() override { return config; }
    void OnBuffRefresh(Buffs::IBuff*, const Engine::GameObject* prefab, Engine::Transform*) override {
        ++refreshes;
        refreshPrefab = prefab;
    }
    void Detach(Engine::Transform*) override {}
    bool IsActive() override { return true; }
};

class BuffTest : public Support::EngineTest {
public:
    Buffs::BuffController* Controller() { return Buffs::BuffController::Instance(); }

    Target* MakeTarget(const std::string& name = "plane") {
        return Engine::GameObject::Create(name)->AddComponent<Target>();
    }
    // A buff template: a Buff on its root with the given priority. Templates here are scene objects far away
    // from everything; the controller only copies them.
    Engine::GameObject* MakeTemplate(const std::string& name, int priority = 0) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition({1000, 1000, 0});
        object->AddComponent<Buffs::Buff>()->SetBuffPriority(priority);
        return object;
    }
    ProbeEffect* AddProbe(Engine::GameObject* object, const std::string& label, BuffEffect affects = BuffEffect::None) {
        auto* probe = object->AddComponent<ProbeEffect>();
        probe->label = label;
        probe->affects = affects;
        return probe;
    }
    // A template with one probe effect of the given life.
    Engine::GameObject* MakeLifeTemplate(const std::string& name, Buffs::BuffLifeMode mode, float value) {
        Engine::GameObject* object = MakeTemplate(name);
        ProbeEffect* probe = AddProbe(object, name);
        probe->Life().SetMode(mode);
        probe->Life().SetValue(value);
        return object;
    }
    Buffs::IBuff* Apply(Buffs::IBuffable* target, Engine::GameObject* prefab, Engine::GameObject* group = nullptr,
                        Engine::Transform* source = nullptr) {
        return Controller()->ApplyBuff(target, source, prefab, group);
    }
    // Steps frames until the game clock reaches the time.
    void StepTo(float seconds) {
        while (Engine::Time::Time() < seconds)
            Step();
    }
    static bool Alive(Buffs::IBuff* buff, Buffs::IBuffable* target) {
        for (Buffs::IBuff* held : Buffs::BuffController::Instance()->BuffsOf(target))
            if (held == buff) return true;
        return false;
    }
};

} // namespace BuffTest
