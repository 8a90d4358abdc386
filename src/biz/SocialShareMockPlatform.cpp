/*
 * Reports success at once: the completion, if given, gets true before the call returns, and the
 * link goes no further than the log.
 */
#include "src/biz/SocialShareMockPlatform.h"

#include "engine/core/Log.h"

namespace PelkBiz {

void SocialShareMockPlatform::SocialShare(const std::string& link, const std::string& text,
                                          std::function<void(bool)> completion) {
    Engine::Log::InfoFormat("Social share Mock Platform\nUrl: {0}\nText: {1}", link, text);
    if (completion) completion(true);
}

} // namespace PelkBiz
