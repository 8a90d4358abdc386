#pragma once

namespace Engine {

// Whether a DateTime's fields are universal time, local time, or neither said.
enum class DateTimeKind { Unspecified, Utc, Local };

} // namespace Engine
