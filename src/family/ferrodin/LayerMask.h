#pragma once

#include "src/family/ferrodin/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Ferrodin {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Ferrodin/ContentInfo";
};

} // namespace Ferrodin
