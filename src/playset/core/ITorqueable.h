#pragma once

namespace PelkPlayset::Core {

// Takes a torque into its angular velocity.
class ITorqueable {
public:
    virtual ~ITorqueable() = default;
    virtual void ApplyTorque(float torque) = 0;
};

} // namespace PelkPlayset::Core
