#pragma once

#include "src/family/quastle/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Quastle {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Quastle/ContentInfo";
};

} // namespace Quastle
