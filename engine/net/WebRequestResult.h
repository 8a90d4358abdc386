#pragma once

namespace Engine {

// How a web request ended. A connection error means no HTTP answer was read (refused, unresolved, timed out,
// aborted, TLS failure); a protocol error is an answer with a status of 400 or more.
enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

} // namespace Engine
