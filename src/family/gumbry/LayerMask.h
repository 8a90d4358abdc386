#pragma once

#include "src/family/gumbry/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Gumbry {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Gumbry/ContentInfo";
};

} // namespace Gumbry
