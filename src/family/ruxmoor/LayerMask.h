#pragma once

#include "src/family/ruxmoor/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Ruxmoor {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Ruxmoor/ContentInfo";
};

} // namespace Ruxmoor
