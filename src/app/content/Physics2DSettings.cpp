/*
 * Captures the engine's 2D physics settings into a content's record and writes them back, and
 * registers the record for reflection. Values come in through Assign from two sources: Pull passes
 * the live settings and Reset the engine's built-in defaults. Push is the hand-written mirror of
 * Assign, and the layer matrix travels separately through LayerCollisionMatrix. The shared
 * s_Default record takes the values current when it is first made, so it must be created before a
 * content pushes its own.
 */
#include "src/app/content/Physics2DSettings.h"

#include "src/app/content/DefaultSettingsRecord.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"

ENGINE_TYPE(PelkApp::Content::Physics2DSettings, "PelkApp.Content.Physics2DSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_Gravity", &Self::m_Gravity)
        .Field("m_DefaultMaterial", &Self::m_DefaultMaterial)
        .Field("m_VelocityIterations", &Self::m_VelocityIterations)
        .Field("m_PositionIterations", &Self::m_PositionIterations)
        .Field("m_VelocityThreshold", &Self::m_VelocityThreshold)
        .Field("m_MaxLinearCorrection", &Self::m_MaxLinearCorrection)
        .Field("m_MaxAngularCorrection", &Self::m_MaxAngularCorrection)
        .Field("m_MaxTranslationSpeed", &Self::m_MaxTranslationSpeed)
        .Field("m_MaxRotationSpeed", &Self::m_MaxRotationSpeed)
        .Field("m_MinPenetrationForPenalty", &Self::m_MinPenetrationForPenalty)
        .Field("m_BaumgarteScale", &Self::m_BaumgarteScale)
        .Field("m_BaumgarteTimeOfImpactScale", &Self::m_BaumgarteTimeOfImpactScale)
        .Field("m_TimeToSleep", &Self::m_TimeToSleep)
        .Field("m_LinearSleepTolerance", &Self::m_LinearSleepTolerance)
        .Field("m_AngularSleepTolerance", &Self::m_AngularSleepTolerance)
        .Field("m_QueriesHitTriggers", &Self::m_QueriesHitTriggers)
        .Field("m_QueriesStartInColliders", &Self::m_QueriesStartInColliders)
        .Field("m_ChangeStopsCallbacks", &Self::m_ChangeStopsCallbacks)
        .Field("m_LayerCollisionMatrix", &Self::m_LayerCollisionMatrix)
        .Method("Reset", &Self::Reset);
}

namespace PelkApp::Content {

namespace {

constexpr const char* Owner = "Physics2DSettings";

Engine::Asset<Physics2DSettings> s_Default;

void ResetDefault() {
    s_Default = nullptr;
}

ENGINE_STATIC_RESET(ResetDefault);

} // namespace

Engine::Asset<Physics2DSettings> Physics2DSettings::CreateDefaultPhysics2DSettings() {
    return DefaultSettingsRecord::GetOrCreate(s_Default);
}

// Returns the slot itself by reference, so it reads null before creation and follows a later
// reset; copy the handle to keep the record.
const Engine::Asset<Physics2DSettings>& Physics2DSettings::DefaultPhysics2DSettings() {
    return s_Default;
}

// Default-constructed on the first call and never written, so it does not follow what SetSettings
// does to the live engine. The member initialisers in the header call this, and as a
// function-local static it is ready even when a record is built during static initialisation.
const Engine::Physics2DSettings& Physics2DSettings::EngineDefaults() {
    static const Engine::Physics2DSettings defaults;
    return defaults;
}

// Leaves the default material, m_ChangeStopsCallbacks, the content guid and the layer matrix
// untouched, so callers deal with those themselves. A value added here needs its counterpart in
// Push, or it would be read from the engine and never written back.
void Physics2DSettings::Assign(const Engine::Physics2DSettings& settings) {
    m_Gravity = settings.gravity;
    m_VelocityIterations = settings.velocityIterations;
    m_PositionIterations = settings.positionIterations;
    m_VelocityThreshold = settings.velocityThreshold;
    m_MaxLinearCorrection = settings.maxLinearCorrection;
    m_MaxAngularCorrection = settings.maxAngularCorrection;
    m_MaxTranslationSpeed = settings.maxTranslationSpeed;
    m_MaxRotationSpeed = settings.maxRotationSpeed;
    // The record's name for the engine's defaultContactOffset; Push maps it back the same way.
    m_MinPenetrationForPenalty = settings.defaultContactOffset;
    m_BaumgarteScale = settings.baumgarteScale;
    m_BaumgarteTimeOfImpactScale = settings.baumgarteTimeOfImpactScale;
    m_TimeToSleep = settings.timeToSleep;
    m_LinearSleepTolerance = settings.linearSleepTolerance;
    m_AngularSleepTolerance = settings.angularSleepTolerance;
    m_QueriesHitTriggers = settings.queriesHitTriggers;
    m_QueriesStartInColliders = settings.queriesStartInColliders;
}

void Physics2DSettings::Pull() {
    Assign(Engine::Physics2D::GetSettings());
    LayerCollisionMatrix::Pull(m_LayerCollisionMatrix, &Engine::Physics2D::GetIgnoreLayerCollision, Owner);
}

void Physics2DSettings::Push() const {
    Engine::Physics2DSettings settings = Engine::Physics2D::GetSettings();
    settings.gravity = m_Gravity;
    settings.velocityIterations = m_VelocityIterations;
    settings.positionIterations = m_PositionIterations;
    settings.velocityThreshold = m_VelocityThreshold;
    settings.maxLinearCorrection = m_MaxLinearCorrection;
    settings.maxAngularCorrection = m_MaxAngularCorrection;
    settings.maxTranslationSpeed = m_MaxTranslationSpeed;
    settings.maxRotationSpeed = m_MaxRotationSpeed;
    settings.defaultContactOffset = m_MinPenetrationForPenalty;
    settings.baumgarteScale = m_BaumgarteScale;
    settings.baumgarteTimeOfImpactScale = m_BaumgarteTimeOfImpactScale;
    settings.timeToSleep = m_TimeToSleep;
    settings.linearSleepTolerance = m_LinearSleepTolerance;
    settings.angularSleepTolerance = m_AngularSleepTolerance;
    settings.queriesHitTriggers = m_QueriesHitTriggers;
    settings.queriesStartInColliders = m_QueriesStartInColliders;
    // Has to come before SetSettings, since it only edits the local copy.
    LayerCollisionMatrix::Push(m_LayerCollisionMatrix, settings.layerCollisionMatrix, Owner);
    Engine::Physics2D::SetSettings(settings);
}

void Physics2DSettings::Reset() {
    // Needed only for m_ChangeStopsCallbacks, which Assign does not supply.
    const Physics2DSettings initial;
    Assign(EngineDefaults());
    m_DefaultMaterial = nullptr;
    m_ChangeStopsCallbacks = initial.m_ChangeStopsCallbacks;
    // Zero bits mean ignored pairs, so a record that is Reset and then pushed without a Pull lets
    // no layers collide.
    m_LayerCollisionMatrix.fill(0);
}

void Physics2DSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollisionMatrix::IgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, ignore, Owner);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return LayerCollisionMatrix::GetIgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, Owner);
}

} // namespace PelkApp::Content
