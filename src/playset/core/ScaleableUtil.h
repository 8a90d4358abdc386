#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/IScaleable.h"

namespace PelkPlayset::Core {

// Finds the scaleable of any item through IScaleable; null for anything else.
class ScaleableUtil {
public:
    template <class T> static Core::Scaleable* GetScaleable(T* item) {
        IScaleable* contract = ContractLookup::As<IScaleable>(item);
        return contract ? contract->Scaleable() : nullptr;
    }
};

} // namespace PelkPlayset::Core
