#pragma once

#include "src/family/quenby/ContentInfo.h"
#include "src/family/shared/ContentLayerTable.h"

namespace Quenby {

// The app content's layer names.
class LayerMask : public Family::ContentLayerTable<ContentInfo, LayerMask> {
public:
    static constexpr const char* ResourcePath = "Quenby/ContentInfo";
};

} // namespace Quenby
