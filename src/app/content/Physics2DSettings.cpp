#include "src/app/content/Physics2DSettings.h"

#include "src/app/content/DefaultSettingsRecord.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"

ENGINE_TYPE(PelkApp::Content::Physics2DSettings, "PelkApp.Content.Physics2DSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_Gravity", &Self::m_Gravity, Engine::Vector2(0.0f, -9.81f))
        .Field("m_DefaultMaterial", &Self::m_DefaultMaterial)
        .Field("m_VelocityIterations", &Self::m_VelocityIterations, 8)
        .Field("m_PositionIterations", &Self::m_PositionIterations, 3)
        .Field("m_VelocityThreshold", &Self::m_VelocityThreshold, 1.0f)
        .Field("m_MaxLinearCorrection", &Self::m_MaxLinearCorrection, 0.2f)
        .Field("m_MaxAngularCorrection", &Self::m_MaxAngularCorrection, 8.0f)
        .Field("m_MaxTranslationSpeed", &Self::m_MaxTranslationSpeed, 100.0f)
        .Field("m_MaxRotationSpeed", &Self::m_MaxRotationSpeed, 360.0f)
        .Field("m_MinPenetrationForPenalty", &Self::m_MinPenetrationForPenalty, 0.01f)
        .Field("m_BaumgarteScale", &Self::m_BaumgarteScale, 0.2f)
        .Field("m_BaumgarteTimeOfImpactScale", &Self::m_BaumgarteTimeOfImpactScale, 0.75f)
        .Field("m_TimeToSleep", &Self::m_TimeToSleep, 0.5f)
        .Field("m_LinearSleepTolerance", &Self::m_LinearSleepTolerance, 0.01f)
        .Field("m_AngularSleepTolerance", &Self::m_AngularSleepTolerance, 2.0f)
        .Field("m_QueriesHitTriggers", &Self::m_QueriesHitTriggers, true)
        .Field("m_QueriesStartInColliders", &Self::m_QueriesStartInColliders, true)
        .Field("m_ChangeStopsCallbacks", &Self::m_ChangeStopsCallbacks, false)
        .Field("m_LayerCollisionMatrix", &Self::m_LayerCollisionMatrix, PelkApp::Content::LayerCollisionMatrix::Rows{})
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

const Engine::Asset<Physics2DSettings>& Physics2DSettings::DefaultPhysics2DSettings() {
    return s_Default;
}

void Physics2DSettings::Pull() {
    const Engine::Physics2DSettings settings = Engine::Physics2D::GetSettings();
    m_Gravity = settings.gravity;
    m_VelocityIterations = settings.velocityIterations;
    m_PositionIterations = settings.positionIterations;
    m_VelocityThreshold = settings.velocityThreshold;
    m_MaxLinearCorrection = settings.maxLinearCorrection;
    m_MaxAngularCorrection = settings.maxAngularCorrection;
    m_MaxTranslationSpeed = settings.maxTranslationSpeed;
    m_MaxRotationSpeed = settings.maxRotationSpeed;
    m_MinPenetrationForPenalty = settings.defaultContactOffset;
    m_BaumgarteScale = settings.baumgarteScale;
    m_BaumgarteTimeOfImpactScale = settings.baumgarteTimeOfImpactScale;
    m_TimeToSleep = settings.timeToSleep;
    m_LinearSleepTolerance = settings.linearSleepTolerance;
    m_AngularSleepTolerance = settings.angularSleepTolerance;
    m_QueriesHitTriggers = settings.queriesHitTriggers;
    m_QueriesStartInColliders = settings.queriesStartInColliders;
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
    LayerCollisionMatrix::Push(m_LayerCollisionMatrix, settings.layerCollisionMatrix, Owner);
    Engine::Physics2D::SetSettings(settings);
}

void Physics2DSettings::Reset() {
    m_Gravity = Engine::Vector2(0.0f, -9.81f);
    m_DefaultMaterial = nullptr;
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_QueriesHitTriggers = true;
    m_QueriesStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    m_LayerCollisionMatrix.fill(0);
}

void Physics2DSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollisionMatrix::IgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, ignore, Owner);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return LayerCollisionMatrix::GetIgnoreLayerCollision(m_LayerCollisionMatrix, layerA, layerB, Owner);
}

} // namespace PelkApp::Content
