#pragma once

#include "engine/core/Asset.h"
#include "engine/data/AsyncOperation.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Engine {

class AssetBundle;

// A bundle file being loaded (AssetBundle::LoadFromFileAsync): read in pieces, one per frame, then opened.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    static constexpr size_t PieceBytes = 1024 * 1024;

    explicit AssetBundleCreateRequest(std::string path);
    ~AssetBundleCreateRequest() override;
    AssetBundleCreateRequest(const AssetBundleCreateRequest&) = delete;
    AssetBundleCreateRequest& operator=(const AssetBundleCreateRequest&) = delete;

    // Null until done, and when it failed (Error() says why).
    const Asset<AssetBundle>& GetAssetBundle() const { return m_Bundle; }
    const std::string& Path() const { return m_Path; }

    // One frame's work; true when done.
    bool Step();

private:
    void Fail(std::string error);

    std::string m_Path;
    std::string m_OpenError;
    std::FILE* m_File = nullptr;
    uint64_t m_Size = 0;
    std::string m_Bytes;
    Asset<AssetBundle> m_Bundle;
};

} // namespace Engine
