#pragma once

#include "src/game/PlaneType.h"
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

namespace PelkCore::Resources {
class ResourceReference;
}

namespace Aerivo::Flying {

class PlaneController;

// Spawns the trip's plane model under its own transform and swaps it when the trip's plane changes, the new model
// taking the old one's place, pitch, roll and height. There is one, reached through Current while it is enabled.
class PlaneSpawnController : public Engine::Behaviour {
public:
    static PlaneSpawnController* Current();
    static void MakeCurrent(PlaneSpawnController* spawner);
    // Clears Current only when it is that spawner.
    static void ResignCurrent(PlaneSpawnController* spawner);

    PlaneSpawnSet* GetPlaneSpawnSet() const { return m_PlaneSpawnSet.get(); }
    void SetPlaneSpawnSet(Engine::Asset<PlaneSpawnSet> set) { m_PlaneSpawnSet = std::move(set); }
    virtual Engine::Transform* Transform();
    // The plane spawned last, or none.
    PlaneController* SpawnedPlane() const;

    // Spawns the story's plane type.
    virtual void OnPlaneDidChange(IStory* story);
    // Replaces a plane of another type (keeping its place for the next), then spawns the type's model: at once
    // from a template held directly, after an asynchronous load from a reference (only the last call's load
    // spawns). Unknown removes the plane and spawns none. The type of the plane already there keeps it.
    virtual void SpawnIfNecessary(Aerivo::PlaneType type);
    // Instantiates the template as the spawned plane at the kept place; a template without a plane is logged and
    // discarded.
    virtual void Spawn(const Engine::GameObject* prefab);
    // The next plane's local position: the world point, at the spawner's own depth, in the spawner's space.
    virtual void SetSpawnPosition(const Engine::Vector2& point);
    Engine::Vector3 LastSpawnOffset() const { return m_LastSpawnOffset; }
    float LastSpawnAltitude() const { return m_LastSpawnAltitude; }
    Engine::Vector3 LastSpawnEuler() const { return m_LastSpawnEuler; }
    virtual bool WasLastSpawnFlipped() const { return m_LastSpawnRoll; }
    void SetLastSpawnRoll(bool roll) { m_LastSpawnRoll = roll; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PlaneSpawnController);

    Engine::Routine LoadAndSpawnAsync(Engine::Asset<PelkCore::Resources::ResourceReference> reference);

    Engine::Asset<PlaneSpawnSet> m_PlaneSpawnSet;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PlaneController> m_SpawnedPlane;
    Engine::Vector3 m_LastSpawnOffset;
    float m_LastSpawnAltitude = 0.0f;
    Engine::Vector3 m_LastSpawnEuler;
    bool m_LastSpawnRoll = false;
};

} // namespace Aerivo::Flying
