#pragma once

namespace PelkUtils {

class IComponentPoolElement;

// A pool of components kept as children of the pool object.
class IComponentPool {
public:
    virtual ~IComponentPool() = default;
    // An element taken from this pool is gone: the pool stops counting it.
    virtual void Cleanup(IComponentPoolElement* element) = 0;
    virtual IComponentPoolElement* Depool() = 0;
    virtual void Repool(IComponentPoolElement* element) = 0;
};

} // namespace PelkUtils
