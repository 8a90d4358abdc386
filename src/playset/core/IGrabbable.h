#pragma once

namespace PelkPlayset::Core {

class Grabbable;

// Something a finger can hold (a piece, the pan, a grabbed look target): its grab state.
class IGrabbable {
public:
    virtual ~IGrabbable() = default;
    virtual Core::Grabbable* Grabbable() = 0;
};

} // namespace PelkPlayset::Core
