#pragma once

#include "src/family/elspin/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Elspin {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Elspin/ContentInfo";
};

} // namespace Elspin
