/*
 * Moves the 3D physics settings between the engine and a content's record, and registers that
 * record for reflection. Pull copies the engine's current values into the fields and Push writes
 * them back, with LayerCollisionMatrix converting the layer matrix each way. The static slot
 * s_Default holds the record of the engine's starting values; it captures whatever is current when
 * first made, so it has to be created before any content pushes.
 */
#include "src/app/content/DynamicsManager.h"

#include "src/app/content/DefaultSettingsRecord.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Physics.h"

ENGINE_TYPE(PelkApp::Content::DynamicsManager, "PelkApp.Content.DynamicsManager") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_Gravity", &Self::m_Gravity)
        .Field("m_DefaultMaterial", &Self::m_DefaultMaterial)
        .Field("m_BounceThreshold", &Self::m_BounceThreshold)
        .Field("m_SleepThreshold", &Self::m_SleepThreshold)
        .Field("m_DefaultContactOffset", &Self::m_DefaultContactOffset)
        .Field("m_SolverIterationCount", &Self::m_SolverIterationCount)
        .Field("m_QueriesHitTriggers", &Self::m_QueriesHitTriggers)
        .Field("m_EnableAdaptiveForce", &Self::m_EnableAdaptiveForce)
        .Field("m_LayerCollisionMatrix", &Self::m_LayerCollisionMatrix)
        .Method("Reset", &Self::Reset);
}

namespace PelkApp::Content {

namespace {

constexpr const char* Owner = "DynamicsManager";

Engine::Asset<DynamicsManager> s_Default;

// With the slot empty again, the next CreateDefaultDynamicsManager captures the engine's values
// afresh instead of returning the old record.
void ResetDefault() {
    s_Default = nullptr;
}

ENGINE_STATIC_RESET(ResetDefault);

} // namespace

Engine::Asset<DynamicsManager> DynamicsManager::CreateDefaultDynamicsManager() {
    return DefaultSettingsRecord::GetOrCreate(s_Default);
}

// Null until the default has been created, and again after ResetDefault; it never creates the
// record itself.
const Engine::Asset<DynamicsManager>& DynamicsManager::DefaultDynamicsManager() {
    return s_Default;
}

void DynamicsManager::Pull() {
    const Engine::PhysicsSettings settings = Engine::Physics::GetSettings();
    m_Gravity = settings.gravity;
    m_BounceThreshold = settings.bounceThreshold;
    m_SleepThreshold = settings.sleepThreshold;
    m_DefaultContactOffset = settings.defaultContactOffset;
    m_SolverIterationCount = settings.defaultSolverIterations;
    m_QueriesHitTriggers = settings.queriesHitTriggers;
    LayerCollisionMatrix::Pull(m_LayerCollisionMatrix, &Engine::Physics::GetIgnoreLayerCollision, Owner);
}

void DynamicsManager::Push() const {
    // Starts from the live settings so that anything the record has no field for keeps its value
    // when the whole struct is set.
    Engine::PhysicsSettings settings = Engine::Physics::GetSettings();
    settings.gravity = m_Gravity;
    settings.bounceThreshold = m_BounceThreshold;
    settings.sleepThreshold = m_SleepThreshold;
    settings.defaultContactOffset = m_DefaultContactOffset;
    settings.defaultSolverIterations = m_SolverIterationCount;
    settings.queriesHitTriggers = m_QueriesHitTriggers;
    LayerCollisionMatrix::Push(m_LayerCollisionMatrix, settings.layerCollisionMatrix, Owner);
    Engine::Physics::SetSettings(settings);
}

void DynamicsManager::Reset() {
    // A fresh instance supplies the header's initial values, so they are stated in one place.
    const DynamicsManager initial;
    m_Gravity = initial.m_Gravity;
    m_DefaultMaterial = nullptr;
    m_BounceThreshold = initial.m_BounceThreshold;
    m_SleepThreshold = initial.m_SleepThreshold;
    m_DefaultContactOffset = initial.m_DefaultContactOffset;
    m_SolverIterationCount = initial.m_SolverIterationCount;
    m_QueriesHitTriggers = initial.m_QueriesHitTriggers;
    m_EnableAdaptiveForce = initial.m_EnableAdaptiveForce;
    // A clear bit means ignored, so after Reset every layer pair is ignored until Pull or
    // IgnoreLayerCollision sets bits.
    m_LayerCollisionMatrix.fill(0);
}

void DynamicsManager::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollisionMatrix::IgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, ignore, Owner);
}

bool DynamicsManager::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return LayerCollisionMatrix::GetIgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, Owner);
}

} // namespace PelkApp::Content
