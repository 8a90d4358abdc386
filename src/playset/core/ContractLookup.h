#pragma once

#include <type_traits>

namespace PelkPlayset::Core {

// The cast behind the ...Util lookups: an item viewed as one of the playset's one-member contracts, or null when it
// does not implement it (or is null, or of a type that implements nothing).
class ContractLookup {
public:
    template <class Contract, class T> static Contract* As(T* item) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<Contract*>(const_cast<std::remove_const_t<T>*>(item));
        else
            return nullptr;
    }
};

} // namespace PelkPlayset::Core
