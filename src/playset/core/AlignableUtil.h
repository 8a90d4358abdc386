#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/IAlignable.h"

namespace Engine {
class Type;
}

namespace PelkPlayset::Core {

class AlignableAnchor;

// Finds the alignable of any item through IAlignable; null for anything else.
class AlignableUtil {
public:
    template <class T> static Core::Alignable* GetAlignable(T* item) {
        IAlignable* alignable = ContractLookup::As<IAlignable>(item);
        return alignable ? alignable->Alignable() : nullptr;
    }
    // The item's anchor of exactly that class, or null.
    template <class T> static AlignableAnchor* GetAnchor(T* item, const Engine::Type* type) {
        return AnchorOf(GetAlignable(item), type);
    }

private:
    static AlignableAnchor* AnchorOf(Core::Alignable* alignable, const Engine::Type* type);
};

} // namespace PelkPlayset::Core
