#pragma once

namespace PelkPlayset::Core {

class Scaleable;

// An item whose scaleable ScaleableUtil::GetScaleable finds.
class IScaleable {
public:
    virtual ~IScaleable() = default;
    virtual Core::Scaleable* Scaleable() = 0;
};

} // namespace PelkPlayset::Core
