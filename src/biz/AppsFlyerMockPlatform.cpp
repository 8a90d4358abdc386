/*
 * Stands in for the attribution SDK by raising the listener's success event itself, with an empty
 * JSON object, once the delay has run.
 */
#include "src/biz/AppsFlyerMockPlatform.h"

#include "src/biz/AppsFlyerListener.h"
#include "src/biz/AppsFlyerWrapper.h"
#include "src/biz/CoroutineRunner.h"

#include "engine/core/ObjectSearch.h"

namespace PelkBiz {

void AppsFlyerMockPlatform::Initialize(const std::string&, const std::string&, AppsFlyerListener*) {
    CoroutineRunner::Instance();
    CoroutineRunner::DelayForSeconds(AnswerDelaySeconds, [] {
        // Looked up when the delay ends, so a listener destroyed meanwhile gets no answer.
        if (auto* listener = Engine::Object::FindObjectOfType<AppsFlyerListener>())
            listener->m_OnConversionDataReceivedSuccess.Raise(AppsFlyerWrapper::EmptyJson);
    });
}

} // namespace PelkBiz
