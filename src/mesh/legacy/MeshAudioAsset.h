#pragma once

#include "src/mesh/legacy/MeshAudioAssetBinding.h"

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <map>
#include <optional>
#include <vector>

namespace PelkEngine {

// Audio clips bound to frame numbers. The list is the saved form; the map is an index built from it on first use.
class MeshAudioAsset : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(MeshAudioAsset);

public:
    // False when the clip is bound to the frame already (or is null).
    bool AddAudioClip(int frame, const Engine::Asset<Engine::AudioClip>& clip);
    // False when the frame has no binding or the clip is not in it; an emptied binding goes.
    bool RemoveAudioClip(int frame, const Engine::Asset<Engine::AudioClip>& clip);
    // A copy of the frame's clips, or none when the frame has no binding.
    std::optional<std::vector<Engine::Asset<Engine::AudioClip>>> GetAudioClips(int frame);
    // Ascending.
    std::vector<int> GetFrames();
    void Clear();

    const std::vector<MeshAudioAssetBinding>& BindingList() const { return m_BindingList; }
    void SetBindingList(std::vector<MeshAudioAssetBinding> list);

private:
    std::map<int, MeshAudioAssetBinding>& Bindings();
    void RefreshList();

    std::optional<std::map<int, MeshAudioAssetBinding>> m_BindingDictionary;
    std::vector<MeshAudioAssetBinding> m_BindingList;
};

} // namespace PelkEngine
