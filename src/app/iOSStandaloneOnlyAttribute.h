#pragma once

namespace PelkApp {

// Limits an entry of the iOS settings screen to standalone projects.
class iOSStandaloneOnlyAttribute {
public:
    // False (logged) without project settings.
    bool IsOrbaloProject() const;
};

} // namespace PelkApp
