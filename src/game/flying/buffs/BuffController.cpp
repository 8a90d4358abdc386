/*
 * Applies buff templates to targets and keeps, for each target, a list of weak handles sorted by
 * priority. ApplyBuff refreshes the held buff with the same group key, or else instantiates the
 * template, lists it and then runs the start hooks. Update steps the listed buffs, and RemoveBuff
 * unlists one before it runs the end hooks and destroys the object. The queries read the same
 * lists: speed and rotation are sums, while trail and ammunition pick one buff and can spend a use
 * of it. Hooks may call back into the controller, so a list is changed before the start and end
 * hooks run.
 */
#include "src/game/flying/buffs/BuffController.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/buffs/BuffExtensions.h"
#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"
#include "src/game/utility/AerivoExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <algorithm>

// No fields are registered: the lists are built up at run time.
ENGINE_TYPE(Aerivo::Flying::Buffs::BuffController, "Aerivo.Flying.Buffs.BuffController") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying::Buffs {

namespace {

// Weak, so once the controller is destroyed this reads as null and Instance() searches again.
Engine::Ref<BuffController> s_Instance;

void ResetInstance() {
    s_Instance = nullptr;
}
ENGINE_STATIC_RESET(ResetInstance);

// A target whose transform is gone counts as dead too: it is neither buffed nor stepped.
bool IsAlive(IBuffable* target) {
    return target && target->Transform();
}

} // namespace

BuffController* BuffController::Instance() {
    if (s_Instance) return s_Instance.Get();
    s_Instance = Engine::Object::FindObjectOfType<BuffController>();
    if (s_Instance) return s_Instance.Get();
    Engine::GameObject* object = Engine::GameObject::Create("Buff Controller");
    if (FlyingSceneController* scene = FlyingSceneController::Current())
        object->GetTransform()->SetParent(scene->GetTransform());
    s_Instance = object->AddComponent<BuffController>();
    return s_Instance.Get();
}

void BuffController::Awake() {
    m_ActiveBuffs.clear();
}

// Compares handle ids, not addresses, so the entry of a destroyed target cannot match a new
// object. The result points into m_ActiveBuffs and must not be used after a target has been added.
BuffController::TargetBuffs* BuffController::Find(IBuffable* target) {
    if (!target) return nullptr;
    const Engine::Ref<IBuffable> key(target);
    if (!key.WasSet()) return nullptr;
    for (TargetBuffs& entry : m_ActiveBuffs)
        if (entry.target.Id() == key.Id()) return &entry;
    return nullptr;
}

// The entry pointer is kept across visits, so a visitor must not add a target; the callers only
// add up values.
template <class Visit> void BuffController::ForEachBuff(IBuffable* target, Visit&& visit) {
    TargetBuffs* entry = Find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->buffs.size(); ++i)
        if (IBuff* buff = entry->buffs[i].Get(); buff && visit(buff)) return;
}

// A snapshot of raw pointers, so the list may change while a caller walks it. The pointers do not
// turn null when a buff dies, which is why callers stop walking once they have spent a use.
std::vector<IBuff*> BuffController::BuffsOf(IBuffable* target) const {
    std::vector<IBuff*> buffs;
    if (TargetBuffs* entry = const_cast<BuffController*>(this)->Find(target))
        for (const Engine::Ref<IBuff>& buff : entry->buffs)
            if (IBuff* live = buff.Get()) buffs.push_back(live);
    return buffs;
}

IBuff* BuffController::ApplyBuff(IBuffable* target, Engine::Transform* source, const Engine::GameObject* buffPrefab,
                                 const Engine::GameObject* buffGroupPrefab) {
    if (!IsAlive(target) || !target->CanBeBuffed()) return nullptr;
    if (!buffPrefab) {
        Engine::Log::Error("Buff Controller: no buff template to apply", this);
        return nullptr;
    }
    // Templates that share a group share a key: with group id 12, templates 40 and 41 both get 12,
    // so applying the second refreshes the buff made from the first.
    const int key = (buffGroupPrefab ? buffGroupPrefab : buffPrefab)->GetInstanceID();
    const float now = Engine::Time::Time();

    if (TargetBuffs* entry = Find(target)) {
        for (const Engine::Ref<IBuff>& held : entry->buffs) {
            IBuff* buff = held.Get();
            if (!buff || buff->BuffId() != key) continue;
            // A refresh leaves the buff's place in the list alone; the new time matters to
            // GetTrail, which breaks priority ties by it.
            buff->SetLastBuffApplyTime(now);
            buff->OnBuffRefresh(target, buffPrefab, source);
            // Set after the hook, so the buff ends up with the new source whatever the hook did.
            buff->SetBuffSource(source);
            target->OnBuffRefresh(buff);
            return buff;
        }
    }

    Engine::GameObject* object = Engine::Object::Instantiate(buffPrefab);
    IBuff* buff = object->GetComponent<IBuff>();
    if (!buff) {
        Engine::Log::ErrorFormat(this, "Buff Controller: the buff template {0} has no buff on its root",
                                 buffPrefab->Name());
        // The instance is useless without a buff, so it must not stay in the scene.
        Engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    // Id, source and time are set before the start hooks, which may read them.
    buff->SetBuffId(key);
    buff->SetBuffSource(source);
    buff->SetLastBuffApplyTime(now);
    Utility::AerivoExtensions::AffixTo(object->GetTransform(), target->Transform());

    TargetBuffs* entry = Find(target);
    if (!entry) entry = &m_ActiveBuffs.emplace_back(TargetBuffs{Engine::Ref<IBuffable>(target), {}});
    entry->buffs.emplace_back(buff);
    // Stable: equal priorities keep the order of application.
    std::stable_sort(entry->buffs.begin(), entry->buffs.end(),
                     [](const Engine::Ref<IBuff>& a, const Engine::Ref<IBuff>& b) {
                         // A dead handle sorts as priority 0. With 5 and 2 held, a new 5 lands
                         // between them.
                         return (a ? a->BuffPriority() : 0) > (b ? b->BuffPriority() : 0);
                     });

    // The buff is already listed here, so queries made from a start hook include it.
    buff->OnBuffStart(target, source);
    target->OnBuffStart(buff);
    return buff;
}

// Only unlists the buff: no hook runs and nothing is destroyed. The result tells RemoveBuff
// whether this target held it and so whether end hooks are due.
bool BuffController::Take(TargetBuffs& entry, IBuff* buff) {
    auto found = std::find_if(entry.buffs.begin(), entry.buffs.end(),
                              [buff](const Engine::Ref<IBuff>& held) { return held.Get() == buff; });
    if (found == entry.buffs.end()) return false;
    entry.buffs.erase(found);
    return true;
}

void BuffController::RemoveBuff(IBuff* buff, IBuffable* target) {
    if (!buff) return;
    // The buff's object, held weakly: an end hook may destroy it on its own.
    Engine::Ref<Engine::Transform> object(buff->Transform());
    if (target) {
        TargetBuffs* entry = Find(target);
        // Taken out before the hooks run: a hook that removes the same buff again finds nothing to
        // take, so the end hooks do not run twice.
        if (entry && Take(*entry, buff)) {
            buff->OnBuffEnd(target);
            target->OnBuffEnd(buff);
        }
    } else {
        // By index: an end hook may add a target's first buff.
        for (size_t i = 0; i < m_ActiveBuffs.size(); ++i) {
            IBuffable* holder = m_ActiveBuffs[i].target.Get();
            if (!holder || !Take(m_ActiveBuffs[i], buff)) continue;
            buff->OnBuffEnd(holder);
            holder->OnBuffEnd(buff);
        }
    }
    // Destroyed last, because the end hooks are still handed the buff.
    if (object) Engine::Object::Destroy(object->GetGameObject());
}

void BuffController::RemoveAllBuffs(IBuffable* target) {
    TargetBuffs* entry = Find(target);
    if (!entry) return;
    // The buffs held now, last to first: a buff that an end hook applies stays.
    const std::vector<Engine::Ref<IBuff>> held = entry->buffs;
    // Each handle is read again at its turn, since ending one buff may destroy another.
    for (auto buff = held.rbegin(); buff != held.rend(); ++buff)
        if (IBuff* live = buff->Get()) RemoveBuff(live, target);
}

void BuffController::Update() {
    // By index, because an update hook may apply a buff to a new target and make the vector
    // reallocate.
    for (size_t t = 0; t < m_ActiveBuffs.size(); ++t) {
        IBuffable* target = m_ActiveBuffs[t].target.Get();
        if (!IsAlive(target)) continue;
        // Dead handles are dropped here, before the walk; elsewhere they are just passed over.
        std::erase_if(m_ActiveBuffs[t].buffs, [](const Engine::Ref<IBuff>& buff) { return !buff; });
        // Backward, re-reading the list each step: a buff may remove itself or a later buff during the walk.
        for (size_t i = m_ActiveBuffs[t].buffs.size(); i-- > 0;) {
            // If the buff at index 3 of four removes itself and one other, two are left: index 2
            // is skipped and the walk goes on at 1.
            if (i >= m_ActiveBuffs[t].buffs.size()) continue;
            if (IBuff* buff = m_ActiveBuffs[t].buffs[i].Get()) buff->OnBuffUpdate(target);
        }
    }
}

float BuffController::GetSpeedScale(IBuffable* target) {
    float sum = 0.0f;
    ForEachBuff(target, [&](IBuff* buff) {
        if (BuffExtensions::HasFlag(buff->Affects(), BuffEffect::Speed)) sum += buff->SpeedBoost();
        return false;
    });
    if (sum > 0.0f) return 1.0f + sum;
    if (sum < 0.0f) return 1.0f / (1.0f - sum);
    return 1.0f;
}

// Offsets keep their sign, so opposite ones offset each other: 20 and -5 give 15.
float BuffController::GetRotationOffset(IBuffable* target) {
    float sum = 0.0f;
    ForEachBuff(target, [&](IBuff* buff) {
        if (BuffExtensions::HasFlag(buff->Affects(), BuffEffect::RotationOffset)) sum += buff->RotationOffset();
        return false;
    });
    return sum;
}

// Picks over a snapshot first and spends the use afterwards. Take buff priorities 2, 2 and 1,
// applied at 10, 12 and 15 seconds: the second wins, since it ties with the first but is later,
// and the third loses on priority despite being the latest.
Engine::GameObject* BuffController::GetTrail(IBuffable* target, bool isThrottleOn, int priorityMustExceed) {
    IBuff* chosen = nullptr;
    const Trails::PlaneTrailConfig* chosenConfig = nullptr;
    for (IBuff* buff : BuffsOf(target)) {
        if (!BuffExtensions::HasFlag(buff->Affects(), BuffEffect::Trail)) continue;
        const Trails::PlaneTrailConfig* config = buff->TrailConfig();
        // The limit itself does not pass: trail priority 3 fails against a limit of 3.
        if (!config || !config->Prefab || config->Priorty() <= priorityMustExceed) continue;
        if (!config->IsActiveForThrottle(isThrottleOn)) continue;
        // Strictly better only: among equals the first in list order stays.
        if (chosen && (buff->BuffPriority() < chosen->BuffPriority() ||
                       (buff->BuffPriority() == chosen->BuffPriority() &&
                        buff->LastBuffApplyTime() <= chosen->LastBuffApplyTime())))
            continue;
        chosen = buff;
        chosenConfig = config;
    }
    if (!chosen) return nullptr;
    // The configuration's template may go with the buff when the use below ends it.
    const Engine::Asset<Engine::GameObject> prefab = chosenConfig->Prefab;
    Engine::GameObject* trail = Engine::Object::Instantiate(prefab.get());
    // The use may end the buff; the weak handle then gives the trail a null source instead of a
    // dangling pointer.
    const Engine::Ref<IBuff> source(chosen);
    if (isThrottleOn) chosen->UseBuff(target, BuffEffect::Trail);
    if (Trails::IPlaneTrail* planeTrail = trail->GetComponent<Trails::IPlaneTrail>())
        planeTrail->SetTrailSourceBuff(source.Get());
    return trail;
}

// Looks at neither throttle nor application time, so the buff it charges can differ from the one
// GetTrail would pick.
void BuffController::UseTrail(IBuffable* target) {
    for (IBuff* buff : BuffsOf(target)) {
        if (!BuffExtensions::HasFlag(buff->Affects(), BuffEffect::Trail)) continue;
        const Trails::PlaneTrailConfig* config = buff->TrailConfig();
        if (!config || !config->Prefab) continue;
        buff->UseBuff(target, BuffEffect::Trail);
        return;
    }
}

Engine::GameObject* BuffController::GetAmmo(IBuffable* target, const Engine::Vector3& position) {
    for (IBuff* buff : BuffsOf(target)) {
        if (!BuffExtensions::HasFlag(buff->Affects(), BuffEffect::Weapon)) continue;
        const Engine::Asset<Engine::GameObject> prefab = buff->AmmoPrefab();
        // A weapon buff without a template is passed over, so one further down the list can still
        // supply the ammunition.
        if (!prefab) continue;
        Engine::GameObject* ammo = Engine::Object::Instantiate(prefab.get());
        ammo->GetTransform()->SetPosition(position);
        // Spent last, and the walk ends here, so nothing touches the buff after a use that may
        // have ended it.
        buff->UseBuff(target, BuffEffect::Weapon);
        return ammo;
    }
    return nullptr;
}

} // namespace Aerivo::Flying::Buffs
