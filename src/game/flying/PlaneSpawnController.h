#pragma once

#include "src/game/flying/PlaneSpawnSet.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo {
class IStory;
}

namespace Aerivo::Flying {

// Spawns the trip's plane in the flying scene. There is one, reached through Current while it is enabled. The
// spawning comes with the flight; until then it keeps where the next plane stands, which the hangar sets, and
// whether the last spawn was flipped, which the flying scene reads while no plane exists.
class PlaneSpawnController : public Engine::Behaviour {
public:
    static PlaneSpawnController* Current();

    PlaneSpawnSet* GetPlaneSpawnSet() const { return m_PlaneSpawnSet.get(); }
    void SetPlaneSpawnSet(Engine::Asset<PlaneSpawnSet> set) { m_PlaneSpawnSet = std::move(set); }
    virtual Engine::Transform* Transform();

    // Spawns or removes the plane of the story's plane type (nothing until the spawning comes).
    virtual void OnPlaneDidChange(IStory* story) { (void)story; }
    // The next plane's local position: the world point, at the spawner's own depth, in the spawner's space.
    virtual void SetSpawnPosition(const Engine::Vector2& point);
    Engine::Vector3 LastSpawnOffset() const { return m_LastSpawnOffset; }
    virtual bool WasLastSpawnFlipped() const { return m_LastSpawnRoll; }
    void SetLastSpawnRoll(bool roll) { m_LastSpawnRoll = roll; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PlaneSpawnController);

    Engine::Asset<PlaneSpawnSet> m_PlaneSpawnSet;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_LastSpawnOffset;
    bool m_LastSpawnRoll = false;
};

} // namespace Aerivo::Flying
