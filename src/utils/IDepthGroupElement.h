#pragma once

#include "engine/core/Transform.h"

namespace PelkUtils {

class DepthGroup;

// A member of a DepthGroup: the group sets its depth along the view axis.
class IDepthGroupElement {
public:
    virtual ~IDepthGroupElement() = default;
    virtual PelkUtils::DepthGroup* GetDepthGroup() const = 0;
    virtual void SetDepthGroup(PelkUtils::DepthGroup* group) = 0;
    virtual Engine::Transform* GetTransform() const = 0;
};

} // namespace PelkUtils
