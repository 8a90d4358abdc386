#pragma once

#include <string>

namespace PelkCore::Submodules {

// One submodule (or content) as the submodule map lists it.
struct SubmoduleMapElement {
    std::string m_SubmoduleName;
    // Its folder, project-relative: "Assets/Framework/PelkAudio".
    std::string m_SubmodulePath;
    // The full registered name of its marker type: "PelkAudio.SubmoduleInfo".
    std::string m_SubmoduleType;

    bool operator==(const SubmoduleMapElement&) const = default;
};

} // namespace PelkCore::Submodules
