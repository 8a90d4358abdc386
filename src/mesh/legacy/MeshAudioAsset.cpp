/*
 * Keeps clips per frame in two forms, a serialized list and a map for lookup. Edits go to the map
 * and are then written back to the list, while replacing the list drops the map so that the next
 * access rebuilds it.
 */
#include "src/mesh/legacy/MeshAudioAsset.h"

#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkEngine::MeshAudioAsset, "PelkEngine.MeshAudioAsset") {
    type.Base<Engine::SettingsAsset>().Field("m_BindingList", &Self::m_BindingList);
}

namespace PelkEngine {

std::map<int, MeshAudioAssetBinding>& MeshAudioAsset::Bindings() {
    if (!m_BindingDictionary) {
        m_BindingDictionary.emplace();
        // A later binding of the same frame replaces an earlier one.
        for (const MeshAudioAssetBinding& binding : m_BindingList)
            (*m_BindingDictionary)[binding.m_Frame] = binding;
    }
    return *m_BindingDictionary;
}

// The map must be built before this is called; otherwise Bindings() would build it from the list
// just cleared and lose everything.
void MeshAudioAsset::RefreshList() {
    m_BindingList.clear();
    for (const auto& [frame, binding] : Bindings())
        m_BindingList.push_back(binding);
}

bool MeshAudioAsset::AddAudioClip(int frame, const Engine::Asset<Engine::AudioClip>& clip) {
    auto& bindings = Bindings();
    if (!clip) return false;
    // Creates the binding if the frame had none. A new one has no clips, so the duplicate test
    // below cannot leave it empty.
    MeshAudioAssetBinding& binding = bindings[frame];
    binding.m_Frame = frame;
    auto& clips = binding.m_AudioClips;
    if (std::find(clips.begin(), clips.end(), clip) != clips.end()) return false;
    clips.push_back(clip);
    RefreshList();
    return true;
}

bool MeshAudioAsset::RemoveAudioClip(int frame, const Engine::Asset<Engine::AudioClip>& clip) {
    auto& bindings = Bindings();
    auto it = bindings.find(frame);
    if (it == bindings.end()) return false;
    auto& clips = it->second.m_AudioClips;
    auto found = std::find(clips.begin(), clips.end(), clip);
    if (found == clips.end()) return false;
    clips.erase(found);
    // Empty bindings are dropped so that GetFrames lists only frames that still have clips after a
    // removal.
    if (clips.empty()) bindings.erase(it);
    RefreshList();
    return true;
}

std::optional<std::vector<Engine::Asset<Engine::AudioClip>>> MeshAudioAsset::GetAudioClips(int frame) {
    auto& bindings = Bindings();
    auto it = bindings.find(frame);
    if (it == bindings.end()) return std::nullopt;
    return it->second.m_AudioClips;
}

std::vector<int> MeshAudioAsset::GetFrames() {
    std::vector<int> frames;
    for (const auto& [frame, binding] : Bindings())
        frames.push_back(frame);
    return frames;
}

void MeshAudioAsset::Clear() {
    // Both forms go together, or one would bring back what the other lost.
    m_BindingDictionary.reset();
    m_BindingList.clear();
}

void MeshAudioAsset::SetBindingList(std::vector<MeshAudioAssetBinding> list) {
    m_BindingList = std::move(list);
    m_BindingDictionary.reset();
}

} // namespace PelkEngine
