#pragma once

#include <functional>
#include <string>

namespace PelkBiz {

// A share sheet for a link and a text; the completion (when given) gets whether the share went through.
class ISocialSharePlatform {
public:
    virtual ~ISocialSharePlatform() = default;
    virtual void SocialShare(const std::string& link, const std::string& text,
                             std::function<void(bool)> completion) = 0;
};

} // namespace PelkBiz
