#pragma once

#include "src/navigation/LoadingIndicator.h"

namespace PelkNavigation {

// Shows nothing: what the navigator uses when it is given no indicator.
class EmptyLoadProgressIndicator : public LoadingIndicator {
public:
    static constexpr const char* ObjectName = "EmptyLoadProgressIndicator";

    // A new object "EmptyLoadProgressIndicator" with the component.
    static EmptyLoadProgressIndicator* Create();
};

} // namespace PelkNavigation
