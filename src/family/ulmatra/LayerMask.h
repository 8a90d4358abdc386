#pragma once

#include "src/family/shared/ContentLayerTable.h"
#include "src/family/ulmatra/ContentInfo.h"

namespace ulmatra {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "ulmatra/ContentInfo";
};

} // namespace ulmatra
