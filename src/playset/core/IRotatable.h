#pragma once

namespace PelkPlayset::Core {

class Rotatable;

// An item whose rotatable RotatableUtil::GetRotatable finds.
class IRotatable {
public:
    virtual ~IRotatable() = default;
    virtual Core::Rotatable* Rotatable() = 0;
};

} // namespace PelkPlayset::Core
