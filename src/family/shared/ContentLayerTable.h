#pragma once

#include "src/app/content/ContentInfo.h"
#include "src/app/content/LayerMask.h"
#include "src/app/content/TagManager.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <string>
#include <vector>

namespace Family {

// The layer-name table of an app's content, read from the content's settings (the built-in resource
// Table::ResourcePath, of type ContentT) on every call; nothing is cached. A missing resource or tag manager
// is logged and reads as an empty table.
template <class ContentT, class Table> class ContentLayerTable {
public:
    static PelkApp::Content::LayerMask::Map Map() {
        const Engine::Asset<ContentT> content = Engine::Resources::Load<ContentT>(Table::ResourcePath);
        if (!content) {
            Engine::Log::Error(std::string(Table::ResourcePath) +
                               ": no content settings of this app to read layers from");
            return {};
        }
        const auto& tags = content->GetTagManager();
        if (!tags) {
            Engine::Log::Error(std::string(Table::ResourcePath) + ": the content settings have no tag manager");
            return {};
        }
        return tags->Layers();
    }
    static int GetMask(const std::vector<std::string>& names) {
        return PelkApp::Content::LayerMask::GetMask(Map(), names);
    }
    static std::string LayerToName(int layer) { return PelkApp::Content::LayerMask::LayerToName(Map(), layer); }
    static int NameToLayer(const std::string& name) { return PelkApp::Content::LayerMask::NameToLayer(Map(), name); }
};

} // namespace Family
