#pragma once

namespace PelkUtils {

class GameObjectPool;

// A component of a pooled instance: it learns its pool when the instance is made and returns itself.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void SetGameObjectPool(GameObjectPool* pool) = 0;
    // Hands its object back to its pool.
    virtual void Destroy() = 0;
};

} // namespace PelkUtils
