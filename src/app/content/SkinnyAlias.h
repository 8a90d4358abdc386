#pragma once

#include <string>

namespace PelkApp::Content {

// A link from a thin shell app to a content: its name, its folder and the folder the link lives in.
struct SkinnyAlias {
    std::string ContentName;
    std::string ContentPath;
    std::string LinkPath;

    SkinnyAlias() = default;
    SkinnyAlias(std::string contentName, std::string contentPath, std::string linkPath)
        : ContentName(std::move(contentName)), ContentPath(std::move(contentPath)), LinkPath(std::move(linkPath)) {}

    friend bool operator==(const SkinnyAlias&, const SkinnyAlias&) = default;
};

} // namespace PelkApp::Content
