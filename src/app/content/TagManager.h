#pragma once

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <vector>

namespace PelkApp::Content {

// A content's tag and layer names, for authoring; nothing reads it while the app runs.
class TagManager : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(TagManager);

public:
    const std::vector<std::string>& Layers() const { return layers; }
    const std::vector<std::string>& Tags() const { return tags; }
    void Reset();

    static std::vector<std::string> DefaultLayers();

private:
    // The guid of the content this record belongs to; a strong handle would form a cycle with the content.
    std::string m_ContentInfo;
    std::vector<std::string> layers = DefaultLayers();
    std::vector<std::string> tags;
};

} // namespace PelkApp::Content
