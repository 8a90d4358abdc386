/*
 * Offers a downloader whose refreshes and downloads are simulated by timed instructions instead of
 * bundle handles. The abstract downloader's two creation hooks are answered with mock instructions
 * built from the settings held on the component. Those settings are reflected fields, and
 * Instance() makes the component when none is remembered.
 */
#include "src/app/contentdownloader/MockContentDownloader.h"

#include "src/app/contentdownloader/MockDownloadYieldInstruction.h"
#include "src/app/contentdownloader/MockRefreshYieldInstruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::ContentDownloader::MockContentDownloader, "PelkApp.ContentDownloader.MockContentDownloader") {
    // The strings repeat the member names, so renaming a member means deciding whether its
    // reflected name should change as well.
    type.Base<PelkApp::ContentDownloader::AbstractContentDownloader>()
        .Field("m_MockError", &Self::m_MockError)
        .Field("m_MockQueuedTime", &Self::m_MockQueuedTime)
        .Field("m_MockDownloadTime", &Self::m_MockDownloadTime)
        .Field("m_UseMockDownloader", &Self::m_UseMockDownloader);
}

namespace PelkApp::ContentDownloader {

Engine::Ref<MockContentDownloader> MockContentDownloader::s_Instance;

ENGINE_STATIC_RESET(MockContentDownloader::ResetStatics);

void MockContentDownloader::ResetStatics() {
    // Drops the reference only; the object is not destroyed here, and its mock settings do not
    // carry over to the next instance.
    s_Instance = nullptr;
}

MockContentDownloader* MockContentDownloader::Instance() {
    if (MockContentDownloader* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    MockContentDownloader* instance = object->AddComponent<MockContentDownloader>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

AbstractContentDownloader::InstructionPtr MockContentDownloader::CreateRefreshYieldInstruction(const std::string&,
                                                                                               const std::string&) {
    // The bundle names are ignored, so all contents refresh alike. The time passed is the queued
    // time, not the download time; both start at 2 seconds.
    return std::make_shared<MockRefreshYieldInstruction>(this, m_MockQueuedTime);
}

AbstractContentDownloader::InstructionPtr MockContentDownloader::CreateDownloadYieldInstruction(const std::string&,
                                                                                                const std::string&) {
    // Time and error are read when the instruction is made, so set them before the download is
    // requested. With the default error None the download ends as a success.
    return std::make_shared<MockDownloadYieldInstruction>(this, m_MockDownloadTime, m_MockError);
}

} // namespace PelkApp::ContentDownloader
