#pragma once

#include "src/app/content/LayerCollisionMatrix.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkApp::Content {

// A content's global 3D-physics settings, captured from and pushed to the engine as a whole. The default
// material and the adaptive-force switch are carried for authoring only; the engine has neither.
class DynamicsManager : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(DynamicsManager);

public:
    static constexpr const char* DefaultName = "DefaultDynamicsManager";

    // The engine's settings as they were before any content ran; made once, hidden and never saved.
    static Engine::Asset<DynamicsManager> CreateDefaultDynamicsManager();
    static const Engine::Asset<DynamicsManager>& DefaultDynamicsManager();

    void Pull();
    void Push() const;
    void Reset();

    // Over the record's own matrix, not the engine's.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    const Engine::Vector3& Gravity() const { return m_Gravity; }
    void SetGravity(const Engine::Vector3& gravity) { m_Gravity = gravity; }
    float BounceThreshold() const { return m_BounceThreshold; }
    void SetBounceThreshold(float value) { m_BounceThreshold = value; }
    float SleepThreshold() const { return m_SleepThreshold; }
    void SetSleepThreshold(float value) { m_SleepThreshold = value; }
    float DefaultContactOffset() const { return m_DefaultContactOffset; }
    void SetDefaultContactOffset(float value) { m_DefaultContactOffset = value; }
    int SolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int value) { m_SolverIterationCount = value; }
    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { m_QueriesHitTriggers = value; }
    bool EnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    void SetEnableAdaptiveForce(bool value) { m_EnableAdaptiveForce = value; }
    const Engine::Asset<Engine::Object>& DefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(Engine::Asset<Engine::Object> material) { m_DefaultMaterial = std::move(material); }
    const LayerCollisionMatrix::Rows& LayerCollisionRows() const { return m_LayerCollisionMatrix; }

private:
    // The guid of the content this record belongs to; a strong handle would form a cycle with the content.
    std::string m_ContentInfo;
    Engine::Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
    Engine::Asset<Engine::Object> m_DefaultMaterial;
    float m_BounceThreshold = 2.0f;
    float m_SleepThreshold = 0.005f;
    float m_DefaultContactOffset = 0.01f;
    int m_SolverIterationCount = 6;
    bool m_QueriesHitTriggers = true;
    bool m_EnableAdaptiveForce = false;
    LayerCollisionMatrix::Rows m_LayerCollisionMatrix{};
};

} // namespace PelkApp::Content
