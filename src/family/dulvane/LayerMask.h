#pragma once

#include "src/family/dulvane/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Dulvane {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Dulvane/ContentInfo";
};

} // namespace Dulvane
