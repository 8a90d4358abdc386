#pragma once

#include "src/app/contentdownloader/AbstractContentDownloader.h"
#include "src/app/contentdownloader/ContentDownloadError.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkApp::ContentDownloader {

// A downloader that simulates its work: downloads take the mock download time and end with the mock error,
// refreshes take the mock queued time and leave the content Unknown. Nothing in the app creates it.
class MockContentDownloader : public AbstractContentDownloader {
    ENGINE_TYPE_ACCESS(MockContentDownloader);

public:
    static constexpr const char* ObjectName = "MockContentDownloader";

    // Made, on an object kept across scene loads, whenever there is none.
    static MockContentDownloader* Instance();

    bool UseMockDownloader() const { return m_UseMockDownloader; }
    void SetUseMockDownloader(bool use) { m_UseMockDownloader = use; }
    ContentDownloadError MockError() const { return m_MockError; }
    void SetMockError(ContentDownloadError error) { m_MockError = error; }
    float MockDownloadTime() const { return m_MockDownloadTime; }
    void SetMockDownloadTime(float seconds) { m_MockDownloadTime = seconds; }
    float MockQueuedTime() const { return m_MockQueuedTime; }
    void SetMockQueuedTime(float seconds) { m_MockQueuedTime = seconds; }

    InstructionPtr CreateRefreshYieldInstruction(const std::string& resourceAssetBundleName,
                                                 const std::string& sceneAssetBundleName) override;
    InstructionPtr CreateDownloadYieldInstruction(const std::string& resourceAssetBundleName,
                                                  const std::string& sceneAssetBundleName) override;

    static void ResetStatics();

private:
    ContentDownloadError m_MockError = ContentDownloadError::None;
    float m_MockQueuedTime = 2.0f;
    float m_MockDownloadTime = 2.0f;
    bool m_UseMockDownloader = false;

    static Engine::Ref<MockContentDownloader> s_Instance;
};

} // namespace PelkApp::ContentDownloader
