#pragma once

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <vector>

namespace PelkApp::Content {

// A content's graphics settings, for authoring; nothing reads it while the app runs. Shaders are names.
class GraphicsSettings : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(GraphicsSettings);

public:
    const std::vector<std::string>& AlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    void SetAlwaysIncludedShaders(std::vector<std::string> shaders) { m_AlwaysIncludedShaders = std::move(shaders); }
    void Reset() { m_AlwaysIncludedShaders.clear(); }

private:
    // The guid of the content this record belongs to; a strong handle would form a cycle with the content.
    std::string m_ContentInfo;
    std::vector<std::string> m_AlwaysIncludedShaders;
};

} // namespace PelkApp::Content
