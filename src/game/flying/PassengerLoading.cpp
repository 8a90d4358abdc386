/*
 * Brings in a passenger's two animation sets, one for the ground and one for flight, and swaps
 * them for the simple ground proxy. A static lock shared by all passengers lets one of them load
 * at a time; the others wait frame by frame. Whichever set arrives is shown or hidden according to
 * the state the passenger is in by then, not the one it had when loading began.
 */
#include "src/game/flying/Passenger.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/PassengerStateExtensions.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/routine/NextFrame.h"

namespace Aerivo::Flying {

namespace {

using State = Aerivo::Flying::Passenger::PassengerState;

using Extensions = PassengerStateExtensions;

// A Ref rather than a plain pointer, so a holder destroyed while loading no longer counts and the
// others can go on.
Engine::Ref<Passenger> s_ResourceLoadLock;

void ResetStatics() {
    s_ResourceLoadLock = nullptr;
}
ENGINE_STATIC_RESET(ResetStatics);

} // namespace

Passenger* Passenger::ResourceLoadLock() {
    return s_ResourceLoadLock.Get();
}

void Passenger::ReleaseLoadLock() {
    // Only the holder can free the lock, so calling this while another passenger is loading does
    // no harm.
    if (s_ResourceLoadLock.Get() == this) s_ResourceLoadLock = nullptr;
}

// Loading --------------------------------------------------------------------------------------------------------

void Passenger::LoadMuxGround() {
    // The proxy stands in for exactly as long as the ground set is missing.
    SetGroundProxyEnabled(!m_MuxGround);
    if (m_MuxGround || Routines().IsRunningCoroutine(LoadMuxGroundKey)) return;
    Routines().StartCoroutine(LoadMuxGroundKey, LoadMuxAsync(true));
}

void Passenger::LoadMuxInflight() {
    // A stopped routine never reaches its own release, so the lock is freed here; otherwise every
    // other passenger would keep waiting.
    if (Routines().IsRunningCoroutine(LoadMuxGroundKey)) {
        Routines().StopCoroutine(LoadMuxGroundKey);
        ReleaseLoadLock();
    }
    if (m_MuxInflight || Routines().IsRunningCoroutine(LoadMuxInflightKey)) return;
    Routines().StartCoroutine(LoadMuxInflightKey, LoadMuxAsync(false));
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::Instantiate(const Engine::GameObject* original, bool ground) {
    Engine::GameObject* instance = Engine::Object::Instantiate(original, Transform());
    Utility::AerivoExtensions::AffixTo(instance->GetTransform(), Transform());
    auto* mux = instance->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    // The copy is useless without a multiplexer. It is destroyed and null returned, which leaves
    // the set unloaded while LoadMuxAsync still frees the lock.
    if (!mux) {
        Engine::Log::ErrorFormat(this, "Animation set {0} of passenger {1} has no animation multiplexer",
                                 original->Name(), GetGameObject()->Name());
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    ObserveAnimators(mux, ground);
    return mux;
}

Engine::Routine Passenger::LoadMuxAsync(bool ground) {
    while (s_ResourceLoadLock && s_ResourceLoadLock.Get() != this)
        co_await Engine::NextFrame();
    // The ground set is of no use any more to a passenger that has left the ground meanwhile.
    if (ground && !Extensions::IsGround(m_State)) co_return;
    // No wait lies between the last check of the lock and taking it, so two waiting passengers
    // cannot both get it.
    s_ResourceLoadLock = this;
    co_await Engine::NextFrame();

    Engine::Asset<Engine::GameObject> original = ground ? m_PrefabMuxGround : m_PrefabMuxInflight;
    const Engine::Asset<PelkCore::Resources::ResourceReference> resource =
        ground ? m_ResourceMuxGround : m_ResourceMuxInflight;
    // A directly assigned prefab wins; the resource is loaded only when there is none.
    if (!original && resource) {
        const auto request =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(resource.get());
        co_await request;
        original = request->AssetAs<Engine::GameObject>();
    }
    if (PelkMesh::MeshAnimatorMultiplexer* mux = original ? Instantiate(original.get(), ground) : nullptr) {
        if (ground)
            OnMuxGroundLoaded(mux);
        else
            OnMuxInflightLoaded(mux);
    }
    // Reached also when nothing could be loaded or instantiated, so a failure does not hold up the
    // next passenger.
    ReleaseLoadLock();
}

void Passenger::OnMuxGroundLoaded(PelkMesh::MeshAnimatorMultiplexer* mux) {
    m_MuxGround = mux;
    SetGroundProxyEnabled(false);
    // The state may have changed during the load. On the ground the new set takes over; in flight
    // it is hidden if the flight set is there, and otherwise plays the seated idle so the
    // passenger has something to show until that set arrives.
    if (Extensions::IsGround(m_State)) {
        if (m_MuxInflight) m_MuxInflight->GetGameObject()->SetActive(false);
        UpdateFullBounds(mux);
        PlayStateAnim(m_State);
    } else if (m_MuxInflight) {
        mux->GetGameObject()->SetActive(false);
    } else if (PelkMesh::MeshAnimator* seated = mux->GetAnimator(AnimationName(State::GroundInflightIdle).data())) {
        mux->Play(seated, 0);
    }
}

void Passenger::OnMuxInflightLoaded(PelkMesh::MeshAnimatorMultiplexer* mux) {
    m_MuxInflight = mux;
    // InflightLoading is the state that waits for this set. In other states it is kept hidden.
    if (m_State == State::InflightLoading)
        SetState(State::InflightIdle);
    else
        mux->GetGameObject()->SetActive(false);
}

bool Passenger::GroundProxyEnabled() const {
    return m_GroundProxy && m_GroundProxy->GetGameObject()->ActiveSelf();
}

void Passenger::SetGroundProxyEnabled(bool enabled) {
    Engine::Transform* proxy = m_GroundProxy.Get();
    if (!proxy) return;
    // Nothing to do if the proxy is already as asked, unless the full bounds were never measured:
    // an active proxy then still goes on to measure them.
    if (enabled == proxy->GetGameObject()->ActiveSelf() && m_FullBoundsTransform) return;
    proxy->GetGameObject()->SetActive(enabled);
    if (enabled) UpdateFullBounds(proxy->GetGameObject());
}

} // namespace Aerivo::Flying
