/*
 * Moves an object from one portal to its twin through timed routines, while the object's callbacks
 * are told of each stage. A trigger entry leads to Teleport, which records the run and starts
 * TeleportSequence; that shrinks the object here, sets its position to the target and has the twin
 * grow it back. Ignore lists on both portals keep the arrival from starting a return trip. The run
 * record lets OnDisable stop the routines and restore the object halfway through. A portal spawned
 * without a target clones itself to make its twin, and destroying one portal destroys the other.
 */
#include "src/game/interactive/Teleporter.h"

#include "src/audio/AudioSet.h"
#include "src/game/ScaleSineInOut.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/terrain/WorldController.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Teleporter, "Aerivo.Interactive.Teleporter") {
    type.Base<Engine::Behaviour>()
        .Field("m_Target", &Self::m_Target)
        .Field("m_AssetTransform", &Self::m_AssetTransform)
        .Field("m_RotateTransform", &Self::m_RotateTransform)
        .Field("m_RotationSpeed", &Self::m_RotationSpeed)
        .Field("m_WobbleTransform", &Self::m_WobbleTransform)
        .Field("m_WobbleScale", &Self::m_WobbleScale)
        .Field("m_WobbleRate", &Self::m_WobbleRate)
        .Field("m_ScaleDownTime", &Self::m_ScaleDownTime)
        .Field("m_ScaleUpTime", &Self::m_ScaleUpTime)
        .Field("m_ScaleDownScale", &Self::m_ScaleDownScale)
        .Field("m_MeshAnimatorZapIn", &Self::m_MeshAnimatorZapIn)
        .Field("m_MeshAnimatorZapOut", &Self::m_MeshAnimatorZapOut);
}

namespace Aerivo::Interactive {

using Engine::Vector3;

namespace {

// Gives the item a component reference that can be tested for life across frames. An item that is
// not an Engine::Component yields null, and the routines then treat it as gone.
Engine::Component* OwnerOf(ITeleportable* teleportable) {
    return dynamic_cast<Engine::Component*>(teleportable);
}

ITeleportable* TeleportableOf(Engine::Collider2D* collider) {
    return collider ? collider->GetComponentInParent<ITeleportable>() : nullptr;
}

// The moved transform, or null once the object is gone.
Engine::Transform* MovedTransform(ITeleportable* teleportable, const Engine::Ref<Engine::Component>& owner) {
    // The owner is tested first because the raw teleportable pointer must not be used once its
    // object is destroyed.
    return owner ? teleportable->Transform() : nullptr;
}

} // namespace

PelkAudio::AudioSet* Teleporter::Audio() {
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

Engine::Transform* Teleporter::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

ScaleSineInOut* Teleporter::ScaleInOutTwinkle() {
    if (!m_ScaleInOutTwinkle) m_ScaleInOutTwinkle = GetComponentInChildren<ScaleSineInOut>();
    return m_ScaleInOutTwinkle.Get();
}

// Null when there is no target or the target carries no Teleporter; the item is still moved to a
// plain target, but nothing there grows it back.
Teleporter* Teleporter::Twin() const {
    Engine::Transform* target = m_Target.Get();
    return target ? target->GetComponent<Teleporter>() : nullptr;
}

void Teleporter::Awake() {
    m_IgnoredItems.clear();
}

void Teleporter::Start() {
    // Update multiplies this base scale instead of the current one, so the wobble does not build
    // up from frame to frame.
    if (m_WobbleTransform) m_InitialWobbleScale = m_WobbleTransform->LocalScale();
}

void Teleporter::Update() {
    if (Engine::Transform* rotate = m_RotateTransform.Get())
        rotate->Rotate(Vector3(0.0f, 0.0f, 1.0f), m_RotationSpeed * Engine::Time::DeltaTime());
    if (Engine::Transform* wobble = m_WobbleTransform.Get()) {
        // m_WobbleRate is in cycles per second. With a scale of 0.125 each factor swings between
        // 1.0625 and 1.1875; x follows the sine and y the cosine, so at phase 0 they are 1.125 and
        // 1.1875.
        const float phase = 2.0f * Engine::Mathf::PI * m_WobbleRate * Engine::Time::Time();
        const Vector3 factor(1.0f + m_WobbleScale * (1.0f + 0.5f * std::sin(phase)),
                             1.0f + m_WobbleScale * (1.0f + 0.5f * std::cos(phase)), 1.0f);
        wobble->SetLocalScale(Vector3::Scale(m_InitialWobbleScale, factor));
    }
}

void Teleporter::Teleport(ITeleportable* teleportable) {
    // OnTeleportBegin comes last, so the object is asked only when nothing else forbids the trip.
    if (!teleportable || !m_Target || IsIgnored(teleportable) || !teleportable->OnTeleportBegin(this)) return;
    // Recorded before the routine starts, so that TeleportSequence can find the entry and store
    // its shrink handle there.
    m_Running.push_back({teleportable, OwnerOf(teleportable), {}, {}, {}, {}});
    const Engine::RoutineHandle sequence = StartRoutine(TeleportSequence(teleportable, OwnerOf(teleportable)));
    // Looked up afresh because m_Running may have changed while the routine was being started.
    if (RunningTeleport* running = RunningTeleportOf(teleportable)) running->Sequence = sequence;
}

Teleporter::RunningTeleport* Teleporter::RunningTeleportOf(ITeleportable* teleportable) {
    auto running = std::find_if(m_Running.begin(), m_Running.end(),
                                [teleportable](const RunningTeleport& item) { return item.Item == teleportable; });
    // The pointer goes stale as soon as m_Running grows or shrinks, so use it at once and don't
    // keep it across a wait.
    return running == m_Running.end() ? nullptr : &*running;
}

void Teleporter::ForgetRunningTeleport(ITeleportable* teleportable) {
    std::erase_if(m_Running, [teleportable](const RunningTeleport& item) { return item.Item == teleportable; });
}

// Ends every unfinished trip at once: stops its routines, restores the object's size and gives it
// the closing callback, then leaves the twin ignoring it for 3 s. The object stays wherever it was
// at that moment.
void Teleporter::HandBackRunningTeleports() {
    std::vector<RunningTeleport> running;
    // Taken out first, so callbacks that reach this portal don't alter the list being walked.
    running.swap(m_Running);
    for (RunningTeleport& item : running) {
        StopRoutine(item.Sequence);
        StopRoutine(item.Shrink);
        // The growth runs on the twin, so only the twin can stop it.
        if (Teleporter* grower = item.Grower.Get()) grower->StopRoutine(item.Growth);
        // The routines are stopped even for a destroyed object, but its Item pointer is not
        // touched.
        if (!item.Owner) continue;
        if (Engine::Transform* moved = item.Item->Transform()) moved->SetLocalScale(Vector3::One());
        item.Item->OnTeleportEnd(this);
        UnIgnore(item.Item);
        if (Teleporter* twin = Twin()) {
            twin->UnIgnore(item.Item);
            twin->Ignore(item.Item, 3.0f);
        }
    }
    // A stopped shrink can no longer reset the asset, so it is done here.
    if (!running.empty())
        if (Engine::Transform* asset = m_AssetTransform.Get()) asset->SetLocalScale(Vector3::One());
}

void Teleporter::WillBeTeleportedTo(ITeleportable* teleportable) {
    Ignore(teleportable, 3.0f);
}

void Teleporter::Ignore(ITeleportable* teleportable, float ignoreDuration) {
    auto entry =
        std::find_if(m_IgnoredItems.begin(), m_IgnoredItems.end(),
                     [teleportable](const TeleportedItemData& item) { return item.TeleportedItem == teleportable; });
    // One entry per object: a repeated ignore extends the existing entry instead of adding a
    // second.
    if (entry == m_IgnoredItems.end()) {
        m_IgnoredItems.push_back({teleportable, 0.0f, OwnerOf(teleportable)});
        entry = m_IgnoredItems.end() - 1;
    }
    // With an expiry at 25 and a time of 10, a 3 s ignore gives max(25, 13) and leaves 25. To
    // shorten a period, call UnIgnore first.
    entry->ExpireTime = std::max(entry->ExpireTime, Engine::Time::Time() + ignoreDuration);
}

bool Teleporter::IsIgnored(ITeleportable* teleportable) {
    // Expired entries are dropped here, so a lookup can change the list.
    RemoveStaleTeleportedItems();
    return std::any_of(m_IgnoredItems.begin(), m_IgnoredItems.end(),
                       [teleportable](const TeleportedItemData& item) { return item.TeleportedItem == teleportable; });
}

void Teleporter::UnIgnore(ITeleportable* teleportable) {
    std::erase_if(m_IgnoredItems,
                  [teleportable](const TeleportedItemData& item) { return item.TeleportedItem == teleportable; });
}

void Teleporter::RemoveStaleTeleportedItems() {
    const float now = Engine::Time::Time();
    // Walks backwards, so erasing an entry doesn't shift those still to be checked.
    for (size_t i = m_IgnoredItems.size(); i-- > 0;) {
        const TeleportedItemData& item = m_IgnoredItems[i];
        // Owner is tested before TeleportedItem is used. An entry whose ExpireTime equals now
        // still counts.
        if (!item.Owner || !item.TeleportedItem->Transform() || item.ExpireTime < now)
            m_IgnoredItems.erase(m_IgnoredItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Runs outside m_Running, so OnDisable has no handle with which to stop it or restore the object.
void Teleporter::ScaleDownTeleporter(ITeleportable* teleportable) {
    if (teleportable) StartRoutine(ScaleDown(teleportable, OwnerOf(teleportable)));
}

void Teleporter::ScaleUpTeleporter(ITeleportable* teleportable) {
    if (teleportable) StartRoutine(ScaleUp(teleportable, OwnerOf(teleportable)));
}

Engine::Routine Teleporter::TeleportSequence(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Teleport");
    // A generous limit that outlasts the default sequence; both portals replace or remove it at
    // the end.
    Ignore(teleportable, 20.0f);
    if (Teleporter* twin = Twin()) {
        twin->WillBeTeleportedTo(teleportable);
        twin->Ignore(teleportable, 20.0f);
    }
    const Engine::RoutineHandle shrink = StartRoutine(ScaleDown(teleportable, owner));
    if (RunningTeleport* running = RunningTeleportOf(teleportable)) running->Shrink = shrink;
    co_await Engine::Seconds(m_ScaleDownTime + DelayAfterScaleDown);

    if (!owner) {
        ForgetRunningTeleport(teleportable);
        co_return;
    }
    teleportable->OnWillTeleport(this);
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Arrive");
    if (Engine::Transform* moved = teleportable->Transform(); moved && m_Target) {
        const Vector3 target = m_Target->Position();
        // Only x and y come from the target; the object keeps its own depth.
        moved->SetPosition({target.x, target.y, moved->Position().z});
    }
    teleportable->OnDidTeleport(this);
    if (Teleporter* twin = Twin()) {
        // Started on the twin, so that the twin's asset, animator and timing are used and the
        // routine belongs to it.
        const Engine::RoutineHandle growth = twin->StartRoutine(twin->ScaleUp(teleportable, owner));
        if (RunningTeleport* running = RunningTeleportOf(teleportable)) {
            running->Grower = twin;
            running->Growth = growth;
        }
    }
    // Matches the twin's ScaleUp, which waits DelayBeforeScaleUp and then grows. The time is this
    // portal's m_ScaleUpTime, so both portals need the same value for the end to fall on full
    // size.
    co_await Engine::Seconds(m_ScaleUpTime + DelayBeforeScaleUp);

    // Forgotten before OnTeleportEnd, so a later OnDisable can't end the same trip twice.
    ForgetRunningTeleport(teleportable);
    if (!owner) co_return;
    teleportable->OnTeleportEnd(this);
    UnIgnore(teleportable);
    if (Teleporter* twin = Twin()) {
        // Removed first because Ignore can't shorten the 20 s entry; the twin then ignores the
        // object for 3 s more, time to fly clear.
        twin->UnIgnore(teleportable);
        twin->Ignore(teleportable, 3.0f);
    }
}

// Shrinks the object and the portal's asset together, pulls the object to the centre and turns it
// once. References are fetched again each frame because either may vanish between frames.
Engine::Routine Teleporter::ScaleDown(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner) {
    Engine::Transform* asset = m_AssetTransform.Get();
    const Vector3 startScale = asset ? asset->LocalScale() : Vector3::One();
    Engine::Transform* moved = MovedTransform(teleportable, owner);
    const Vector3 startAngles = moved ? moved->EulerAngles() : Vector3::Zero();
    float elapsed = 0.0f;
    while (elapsed < m_ScaleDownTime) {
        moved = MovedTransform(teleportable, owner);
        asset = m_AssetTransform.Get();
        // Halfway, from 1 to the default 0.25, the scale is 0.625 and the added turn is 180
        // degrees.
        const Vector3 scale = Vector3::LerpUnclamped(startScale, m_ScaleDownScale, elapsed / m_ScaleDownTime);
        if (moved) {
            moved->SetLocalScale(scale);
            // Covers a share of the remaining distance each frame, a tenth at 0.02 s, so the pull
            // eases as it nears the centre.
            moved->SetPosition(
                Vector3::Lerp(moved->Position(), Transform()->Position(), Engine::Time::DeltaTime() * 5.0f));
            moved->SetEulerAngles(startAngles + Vector3(0.0f, 0.0f, elapsed * 360.0f / m_ScaleDownTime));
        }
        if (asset) asset->SetLocalScale(scale);
        if (Engine::Transform* rotate = m_RotateTransform.Get())
            rotate->Rotate(Vector3(0.0f, 0.0f, 1.0f), RotateInOutSpeed());
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    // The loop ends near m_ScaleDownScale, not zero, so the final vanishing is set explicitly.
    if (Engine::Transform* assetNow = m_AssetTransform.Get()) assetNow->SetLocalScale(Vector3::Zero());
    if (Engine::Transform* movedNow = MovedTransform(teleportable, owner)) movedNow->SetLocalScale(Vector3::Zero());
    if (PelkMesh::MeshAnimator* zapIn = m_MeshAnimatorZapIn.Get()) zapIn->Play();
    // By default this wait outlasts the move; only the portal's asset returns here, as the object
    // is grown by the twin.
    co_await Engine::Seconds(WaitAmountBeforeResetingToOneScale);
    if (Engine::Transform* assetNow = m_AssetTransform.Get()) assetNow->SetLocalScale(Vector3::One());
}

Engine::Routine Teleporter::ScaleUp(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner) {
    // The asset is hidden during the delay, then grows with the object from m_ScaleDownScale.
    if (Engine::Transform* asset = m_AssetTransform.Get()) asset->SetLocalScale(Vector3::Zero());
    co_await Engine::Seconds(DelayBeforeScaleUp);
    if (PelkMesh::MeshAnimator* zapOut = m_MeshAnimatorZapOut.Get()) zapOut->Play();
    float elapsed = 0.0f;
    Engine::Transform* moved = MovedTransform(teleportable, owner);
    const Vector3 startAngles = moved ? moved->EulerAngles() : Vector3::Zero();
    while (elapsed < m_ScaleUpTime) {
        moved = MovedTransform(teleportable, owner);
        const Vector3 scale = Vector3::LerpUnclamped(m_ScaleDownScale, Vector3::One(), elapsed / m_ScaleUpTime);
        if (moved) {
            moved->SetEulerAngles(startAngles + Vector3(0.0f, 0.0f, elapsed * 360.0f / m_ScaleUpTime));
            moved->SetLocalScale(scale);
        }
        if (Engine::Transform* asset = m_AssetTransform.Get()) asset->SetLocalScale(scale);
        if (Engine::Transform* rotate = m_RotateTransform.Get())
            rotate->Rotate(Vector3(0.0f, 0.0f, 1.0f), RotateInOutSpeed());
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    // The last loop step falls short of full size, so both are set to exactly one.
    if (Engine::Transform* asset = m_AssetTransform.Get()) asset->SetLocalScale(Vector3::One());
    if (Engine::Transform* movedNow = MovedTransform(teleportable, owner)) movedNow->SetLocalScale(Vector3::One());
}

void Teleporter::OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) {
    // A portal that already has a target makes no copy. This includes the twin, whose target
    // points back here.
    if (m_Target) return;
    const Vector3 position = Transform()->Position();
    float ground = 0.0f;
    float maxAltitude = 100.0f;
    if (Terrain::WorldController* world = Terrain::WorldController::Current()) {
        ground = world->GroundLevel();
        maxAltitude = world->MaxAltitude();
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(GetGameObject(), Transform()->Parent());
    Teleporter* twin = copy->GetComponent<Teleporter>();
    // Picks the opposite end of the altitude range. With ground 0 and a maximum of 100, a portal
    // at 60 gets its twin at 10, and one at 40 gets it at 90.
    const float height = position.y - ground > maxAltitude * 0.5f ? 10.0f : maxAltitude - 10.0f;
    copy->GetTransform()->SetPosition({position.x, ground + height, position.z});
    m_Target = copy->GetTransform();
    if (twin) twin->m_Target = Transform();
    if (controller && twin) controller->RegisterSpawn(config, copy->GetTransform(), twin);
}

std::function<bool(float)> Teleporter::CanBeDistanceCulled() {
    // Holds a reference instead of a bare this, since the function may be called after the portal
    // is gone; it then answers true.
    return [self = Engine::Ref<Teleporter>(this)](float distance) {
        return !self || self->CanBeDistanceCulledCallback(distance);
    };
}

bool Teleporter::CanBeDistanceCulledCallback(float distance) {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return true;
    const Vector3 at = plane->GetTransform()->Position();
    const auto farFrom = [&at, distance](Engine::Transform* portal) {
        const Vector3 p = portal->Position();
        // Distance in the x-y plane only; depth is ignored.
        return std::hypot(at.x - p.x, at.y - p.y) > distance;
    };
    // A plane near either portal keeps both ends, as culling one would take its twin along through
    // OnDestroy.
    if (!farFrom(Transform())) return false;
    Engine::Transform* target = m_Target.Get();
    return !target || farFrom(target);
}

void Teleporter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (ITeleportable* teleportable = TeleportableOf(other)) Teleport(teleportable);
}

void Teleporter::OnTriggerExit2D(Engine::Collider2D* other) {
    if (ITeleportable* teleportable = TeleportableOf(other)) {
        // Clears any longer entry first, so that the object may enter again 1 s after leaving.
        UnIgnore(teleportable);
        Ignore(teleportable, 1.0f);
    }
}

void Teleporter::OnDisable() {
    HandBackRunningTeleports();
}

void Teleporter::OnDestroy() {
    Teleporter* twin = Twin();
    Engine::Transform* target = m_Target.Get();
    // Both links are cut before the twin is destroyed, so its own OnDestroy finds no target and
    // doesn't try to destroy this portal in turn.
    m_Target = nullptr;
    if (!target) return;
    if (twin) twin->m_Target = nullptr;
    Engine::Object::Destroy(target->GetGameObject());
}

} // namespace Aerivo::Interactive
