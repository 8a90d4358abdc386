#pragma once

#include "src/biz/ISocialSharePlatform.h"

#include <memory>

namespace PelkBiz {

// The layer's share sheet; the phone's share plug-in unless another platform is set.
class SocialShareUtil {
public:
    static ISocialSharePlatform& Platform();
    // A null platform restores the phone's.
    static void SetPlatform(std::unique_ptr<ISocialSharePlatform> platform);

    static void SocialShare(const std::string& link, const std::string& text, std::function<void(bool)> completion) {
        Platform().SocialShare(link, text, std::move(completion));
    }
};

} // namespace PelkBiz
