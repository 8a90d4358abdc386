#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/IStretchable.h"

namespace PelkPlayset::Core {

// Finds the stretchable of any item through IStretchable; null for anything else.
class StretchableUtil {
public:
    template <class T> static Core::Stretchable* GetStretchable(T* item) {
        IStretchable* contract = ContractLookup::As<IStretchable>(item);
        return contract ? contract->Stretchable() : nullptr;
    }
};

} // namespace PelkPlayset::Core
