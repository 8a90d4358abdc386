#pragma once

#include <functional>
#include <string>

namespace PelkDebug {

// A crash-test button added by another component: its label and what a press does.
struct CrashTestItem {
    std::string Name;
    std::function<void()> CrashMethod;
};

} // namespace PelkDebug
