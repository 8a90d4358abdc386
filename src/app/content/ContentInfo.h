/*
 * Holds what is needed to open one content, along with virtual hooks that run around its
 * activation. Values arrive through the reflected fields or, for contents built in code, through
 * the setters, and are read through the getters. Derived types can replace MainScene and the four
 * hooks, which do nothing by default.
 */
#pragma once

#include "src/core/scenes/SceneReference.h"
#include "src/core/submodules/SubmoduleInfo.h"

#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkApp::Content {

// Declarations are enough for the Asset handles below; code that reads a record's contents has to
// include that record's own header.
class DynamicsManager;
class GraphicsSettings;
class Physics2DSettings;
class TagManager;
class TimeManager;

// One playable sub-app: its two asset bundles, the scene the project navigator opens for it and the engine
// settings pushed while it is active. Each content derives its own settings type from this one.
class ContentInfo : public PelkCore::Submodules::SubmoduleInfo {
    // The type description in the .cpp names the private fields by address and needs this access.
    ENGINE_TYPE_ACCESS(ContentInfo);

public:
    const std::string& ResourceAssetBundleName() const { return m_ResourceAssetBundleName; }
    const std::string& SceneAssetBundleName() const { return m_SceneAssetBundleName; }
    // Virtual, so a derived content can choose its scene in code; SetMainScene then matters only
    // if the override reads the base's answer. It returns a reference, so an override must not
    // return a temporary.
    virtual const PelkCore::Scenes::SceneReference& MainScene() const { return m_MainScene; }
    // These getters return references to the stored handles, so a later setter call shows through
    // a reference that was kept.
    const Engine::Asset<DynamicsManager>& GetDynamicsManager() const { return m_DynamicsManager; }
    const Engine::Asset<GraphicsSettings>& GetGraphicsSettings() const { return m_GraphicsSettings; }
    const Engine::Asset<Physics2DSettings>& GetPhysics2DSettings() const { return m_Physics2DSettings; }
    const Engine::Asset<TagManager>& GetTagManager() const { return m_TagManager; }
    const Engine::Asset<TimeManager>& GetTimeManager() const { return m_TimeManager; }

    // Called by the project navigator around activation and deactivation.
    virtual void OnProjectNavigatorWillActivateContent() {}
    // The base bodies are empty, so an override need not call them.
    virtual void OnProjectNavigatorDidActivateContent() {}
    virtual void OnProjectNavigatorWillDeactivateContent() {}
    virtual void OnProjectNavigatorDidDeactivateContent() {}

    // For contents made by code.
    void SetResourceAssetBundleName(std::string name) { m_ResourceAssetBundleName = std::move(name); }
    void SetSceneAssetBundleName(std::string name) { m_SceneAssetBundleName = std::move(name); }
    void SetMainScene(PelkCore::Scenes::SceneReference scene) { m_MainScene = std::move(scene); }
    // Replaces only the stored handle; setting a record does not push it to the engine.
    void SetDynamicsManager(Engine::Asset<DynamicsManager> record) { m_DynamicsManager = std::move(record); }
    void SetGraphicsSettings(Engine::Asset<GraphicsSettings> record) { m_GraphicsSettings = std::move(record); }
    void SetPhysics2DSettings(Engine::Asset<Physics2DSettings> record) { m_Physics2DSettings = std::move(record); }
    void SetTagManager(Engine::Asset<TagManager> record) { m_TagManager = std::move(record); }
    void SetTimeManager(Engine::Asset<TimeManager> record) { m_TimeManager = std::move(record); }

protected:
    ContentInfo() = default;

private:
    std::string m_ResourceAssetBundleName;
    std::string m_SceneAssetBundleName;
    PelkCore::Scenes::SceneReference m_MainScene;
    // The handles stay default-made until reflection or a setter fills them, so a reader should
    // test one before using it.
    Engine::Asset<DynamicsManager> m_DynamicsManager;
    Engine::Asset<GraphicsSettings> m_GraphicsSettings;
    Engine::Asset<Physics2DSettings> m_Physics2DSettings;
    Engine::Asset<TagManager> m_TagManager;
    Engine::Asset<TimeManager> m_TimeManager;
};

} // namespace PelkApp::Content
