#pragma once

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying::Buffs {

// The one registry of applied buffs: per target, its buffs sorted by priority (highest first; equal priorities
// keep the order they were applied in). It applies and refreshes buffs by group, removes them, steps them every
// frame and answers what the buffs on a target add up to. Targets are engine objects (the plane) held by weak
// handle: a destroyed target reads as none and is skipped, and a new object never inherits an old one's buffs.
class BuffController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(BuffController);

public:
    struct TargetBuffs {
        Engine::Ref<IBuffable> target;
        std::vector<Engine::Ref<IBuff>> buffs;
    };

    // The live controller: one found among the loaded scenes, else a new "Buff Controller" under the flying
    // scene controller (when there is one), so that it goes with the flying scene.
    static BuffController* Instance();

    virtual Engine::Transform* Transform() { return GetTransform(); }
    // The buff now on the target: the group's buff refreshed, or a new one made from buffPrefab. The group is
    // buffGroupPrefab when set, else buffPrefab; its key is the template object's instance id. None when the
    // target cannot be buffed or the template has no Buff on its root.
    virtual IBuff* ApplyBuff(IBuffable* target, Engine::Transform* source, const Engine::GameObject* buffPrefab,
                             const Engine::GameObject* buffGroupPrefab = nullptr);
    // Ends and destroys the buff; without a target it is taken from every target that holds it. Its object is
    // destroyed also when no list held it (then no end hook runs).
    virtual void RemoveBuff(IBuff* buff, IBuffable* target);
    virtual void RemoveAllBuffs(IBuffable* target);
    // 1 + s for a positive sum s of the speed boosts, 1 / (1 - s) for a negative one, 1 for none.
    virtual float GetSpeedScale(IBuffable* target);
    // Degrees; 0 for none.
    virtual float GetRotationOffset(IBuffable* target);
    // A new trail object from the leading trail buff (by buff priority, then latest application) whose trail
    // priority exceeds priorityMustExceed and that shows for the throttle state; with the throttle on it costs a
    // use. None when no buff qualifies.
    virtual Engine::GameObject* GetTrail(IBuffable* target, bool isThrottleOn, int priorityMustExceed);
    // Spends one use of the first trail buff in list order.
    virtual void UseTrail(IBuffable* target);
    // A new ammunition object at the position from the first weapon buff in list order (one use), or none.
    virtual Engine::GameObject* GetAmmo(IBuffable* target, const Engine::Vector3& position);
    // The editor-default hook: nothing to reset.
    virtual void ResetToDefaults() {}

    const std::vector<TargetBuffs>& ActiveBuffs() const { return m_ActiveBuffs; }
    // The live buffs on the target, in list order (empty for a target without a list).
    std::vector<IBuff*> BuffsOf(IBuffable* target) const;

protected:
    void Awake() override;
    void Update() override;

private:
    TargetBuffs* Find(IBuffable* target);
    // Calls visit(buff) for the target's live buffs in list order until it returns true (no copy of the list:
    // the plane asks every frame).
    template <class Visit> void ForEachBuff(IBuffable* target, Visit&& visit);
    static bool Take(TargetBuffs& entry, IBuff* buff);

    std::vector<TargetBuffs> m_ActiveBuffs;
};

} // namespace Aerivo::Flying::Buffs
