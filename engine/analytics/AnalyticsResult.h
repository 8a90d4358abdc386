#pragma once

namespace Engine {

enum class AnalyticsResult {
    Ok,
    // No name, an empty or repeated key, or a float that is not a finite number: nothing was sent.
    InvalidData,
};

} // namespace Engine
