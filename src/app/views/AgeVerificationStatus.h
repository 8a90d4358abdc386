#pragma once

namespace PelkApp {

// Unknown: fewer than four digits entered, or no valid age range.
enum class AgeVerificationStatus { Unknown = 0, Pass = 1, Fail = 2 };

} // namespace PelkApp
