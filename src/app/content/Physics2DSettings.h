#pragma once

#include "src/app/content/LayerCollisionMatrix.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Physics2DSettings.h"

#include <string>

namespace PelkApp::Content {

// A content's global 2D-physics settings, captured from and pushed to the engine as a whole. The default
// material and the change-stops-callbacks switch are carried for authoring only.
class Physics2DSettings : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(Physics2DSettings);

public:
    static constexpr const char* DefaultName = "DefaultPhysics2DSettings";

    // The engine's settings as they were before any content ran; made once, hidden and never saved.
    static Engine::Asset<Physics2DSettings> CreateDefaultPhysics2DSettings();
    static const Engine::Asset<Physics2DSettings>& DefaultPhysics2DSettings();

    void Pull();
    void Push() const;
    void Reset();

    // Over the record's own matrix, not the engine's.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    const Engine::Vector2& Gravity() const { return m_Gravity; }
    void SetGravity(const Engine::Vector2& gravity) { m_Gravity = gravity; }
    int VelocityIterations() const { return m_VelocityIterations; }
    void SetVelocityIterations(int value) { m_VelocityIterations = value; }
    int PositionIterations() const { return m_PositionIterations; }
    void SetPositionIterations(int value) { m_PositionIterations = value; }
    float MinPenetrationForPenalty() const { return m_MinPenetrationForPenalty; }
    void SetMinPenetrationForPenalty(float value) { m_MinPenetrationForPenalty = value; }
    float TimeToSleep() const { return m_TimeToSleep; }
    void SetTimeToSleep(float value) { m_TimeToSleep = value; }
    bool QueriesStartInColliders() const { return m_QueriesStartInColliders; }
    void SetQueriesStartInColliders(bool value) { m_QueriesStartInColliders = value; }
    bool ChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool value) { m_ChangeStopsCallbacks = value; }
    const Engine::Asset<Engine::Object>& DefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(Engine::Asset<Engine::Object> material) { m_DefaultMaterial = std::move(material); }
    const LayerCollisionMatrix::Rows& LayerCollisionRows() const { return m_LayerCollisionMatrix; }

private:
    // The engine's settings before anything changed them: the one source of this record's defaults.
    static const Engine::Physics2DSettings& EngineDefaults();
    // Every value this record shares with the engine's settings.
    void Assign(const Engine::Physics2DSettings& settings);

    // The guid of the content this record belongs to; a strong handle would form a cycle with the content.
    std::string m_ContentInfo;
    Engine::Vector2 m_Gravity = EngineDefaults().gravity;
    Engine::Asset<Engine::Object> m_DefaultMaterial;
    int m_VelocityIterations = EngineDefaults().velocityIterations;
    int m_PositionIterations = EngineDefaults().positionIterations;
    float m_VelocityThreshold = EngineDefaults().velocityThreshold;
    float m_MaxLinearCorrection = EngineDefaults().maxLinearCorrection;
    float m_MaxAngularCorrection = EngineDefaults().maxAngularCorrection;
    float m_MaxTranslationSpeed = EngineDefaults().maxTranslationSpeed;
    float m_MaxRotationSpeed = EngineDefaults().maxRotationSpeed;
    float m_MinPenetrationForPenalty = EngineDefaults().defaultContactOffset;
    float m_BaumgarteScale = EngineDefaults().baumgarteScale;
    float m_BaumgarteTimeOfImpactScale = EngineDefaults().baumgarteTimeOfImpactScale;
    float m_TimeToSleep = EngineDefaults().timeToSleep;
    float m_LinearSleepTolerance = EngineDefaults().linearSleepTolerance;
    float m_AngularSleepTolerance = EngineDefaults().angularSleepTolerance;
    bool m_QueriesHitTriggers = EngineDefaults().queriesHitTriggers;
    bool m_QueriesStartInColliders = EngineDefaults().queriesStartInColliders;
    bool m_ChangeStopsCallbacks = false;
    LayerCollisionMatrix::Rows m_LayerCollisionMatrix{};
};

} // namespace PelkApp::Content
