#pragma once

#include "src/app/contentdownloader/AbstractContentDownloader.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkApp::ContentDownloader {

// The app's downloader: real downloads and refreshes through the download handles, on the object
// "ContentDownloader" kept across scene loads.
class ContentDownloader : public AbstractContentDownloader {
    ENGINE_TYPE_ACCESS(ContentDownloader);

public:
    static constexpr const char* ObjectName = "ContentDownloader";

    // Made whenever there is none.
    static ContentDownloader* Instance();
    // Never makes one.
    static ContentDownloader* Existing();
    // What the component installs when it starts: bundle names become download-only adaptors of the bundle map,
    // tagged with the product's build number.
    static void InstallAdaptorFactory();

    InstructionPtr CreateRefreshYieldInstruction(const std::string& resourceAssetBundleName,
                                                 const std::string& sceneAssetBundleName) override;
    InstructionPtr CreateDownloadYieldInstruction(const std::string& resourceAssetBundleName,
                                                  const std::string& sceneAssetBundleName) override;

    static void ResetStatics();

protected:
    void Start() override;

private:
    static Engine::Ref<ContentDownloader> s_Instance;
};

} // namespace PelkApp::ContentDownloader
