#pragma once

namespace PelkPlayset::Core {

// Something with a mass that forces are divided by.
class IMass {
public:
    virtual ~IMass() = default;
    virtual float Mass() const = 0;
};

} // namespace PelkPlayset::Core
