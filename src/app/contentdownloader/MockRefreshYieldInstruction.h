#pragma once

#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"

namespace PelkApp::ContentDownloader {

// A simulated refresh: after the given seconds it ends with state Unknown.
class MockRefreshYieldInstruction : public AbstractDownloaderYieldInstruction {
public:
    MockRefreshYieldInstruction(Engine::Behaviour* component, float mockRefreshTime);

private:
    Engine::Routine RefreshDownload(float mockRefreshTime);
};

} // namespace PelkApp::ContentDownloader
