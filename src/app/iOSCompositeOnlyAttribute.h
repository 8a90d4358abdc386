#pragma once

namespace PelkApp {

// Limits an entry of the iOS settings screen to composite projects.
class iOSCompositeOnlyAttribute {
public:
    // False (logged) without project settings.
    bool IsOrbaloProject() const;
};

} // namespace PelkApp
