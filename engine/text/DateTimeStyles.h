#pragma once

namespace Engine {

// How DateTime parsing treats a text's zone. None: a text with "Z" or an offset is converted to local time
// (kind Local). RoundtripKind: "Z" keeps the time as universal (kind Utc), an offset still gives local time. A
// text without zone is Unspecified either way.
enum class DateTimeStyles { None, RoundtripKind };

} // namespace Engine
