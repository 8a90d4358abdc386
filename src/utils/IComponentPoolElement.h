#pragma once

namespace PelkUtils {

class IComponentPool;

// An element of a component pool: told when it is taken out and when it comes back.
class IComponentPoolElement {
public:
    virtual ~IComponentPoolElement() = default;
    virtual void OnDepool(IComponentPool* pool) = 0;
    virtual void OnRepool(IComponentPool* pool) = 0;
};

} // namespace PelkUtils
