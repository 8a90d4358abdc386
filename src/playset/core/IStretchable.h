#pragma once

namespace PelkPlayset::Core {

class Stretchable;

// An item whose stretchable StretchableUtil::GetStretchable finds.
class IStretchable {
public:
    virtual ~IStretchable() = default;
    virtual Core::Stretchable* Stretchable() = 0;
};

} // namespace PelkPlayset::Core
