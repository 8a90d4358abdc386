/*
 * Registers the record's fields and Reset for reflection, and builds the layer table that both a
 * new record and Reset start from.
 */
#include "src/app/content/TagManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Content::TagManager, "PelkApp.Content.TagManager") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("layers", &Self::layers)
        .Field("tags", &Self::tags)
        .Method("Reset", &Self::Reset);
}

namespace PelkApp::Content {

std::vector<std::string> TagManager::DefaultLayers() {
    // Unnamed slots stay empty strings: 3 and 6 to 31 keep their index without a name.
    std::vector<std::string> names(32);
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

void TagManager::Reset() {
    layers = DefaultLayers();
    tags.clear();
}

} // namespace PelkApp::Content
