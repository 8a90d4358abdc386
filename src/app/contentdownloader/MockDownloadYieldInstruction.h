#pragma once

#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"

namespace PelkApp::ContentDownloader {

// A simulated download: it fails at once with the mock error, or else counts its progress up over the mock
// download time and succeeds, holding no handles.
class MockDownloadYieldInstruction : public AbstractDownloaderYieldInstruction {
public:
    MockDownloadYieldInstruction(Engine::Behaviour* component, float mockDownloadTime, ContentDownloadError mockError);

    float MockDownloadTime() const { return m_MockDownloadTime; }
    ContentDownloadError MockError() const { return m_MockError; }

private:
    Engine::Routine Download();

    float m_MockDownloadTime = 0.0f;
    ContentDownloadError m_MockError = ContentDownloadError::None;
};

} // namespace PelkApp::ContentDownloader
