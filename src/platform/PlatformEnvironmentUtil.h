#pragma once

#include "src/platform/Environment.h"

#include <functional>
#include <vector>

namespace PelkPlatform {

class PlatformEnvironmentUtil {
public:
    // Where the editor keeps the chosen environment; not read at run time.
    static constexpr const char* EnvironmentKey = "PelkPlatform.PlatformEnvironmentUtil.Environment";

    // Optional; nothing sets it at run time.
    static std::function<std::vector<Environment>()> DefineSupportedEnvironments;

    // Production at run time; the setter does nothing.
    static Environment TargetPlatformEnvironment() { return Environment::Production; }
    static void SetTargetPlatformEnvironment(Environment) {}
    static bool HasDefinedSupportedEnvironments() { return static_cast<bool>(DefineSupportedEnvironments); }
    // The callback's result, else just Production.
    static std::vector<Environment> AllPlatformEnvironments();
};

} // namespace PelkPlatform
