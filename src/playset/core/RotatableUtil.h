#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/IRotatable.h"

namespace PelkPlayset::Core {

// Finds the rotatable of any item through IRotatable; null for anything else.
class RotatableUtil {
public:
    template <class T> static Core::Rotatable* GetRotatable(T* item) {
        IRotatable* contract = ContractLookup::As<IRotatable>(item);
        return contract ? contract->Rotatable() : nullptr;
    }
};

} // namespace PelkPlayset::Core
