#pragma once

#include "src/playset/core/IGrabbable.h"
#include "src/playset/core/IMoveable.h"

namespace PelkPlayset::Core {

// Something a finger drags: held through its Grabbable, moved through its Moveable.
class IDraggable : public virtual IGrabbable, public virtual IMoveable {};

} // namespace PelkPlayset::Core
