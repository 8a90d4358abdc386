/*
 * Builds mesh animations with predictable names and an object to play them on, so that a test can
 * check the outcome as plain strings. MakeAnimation makes the asset, MakeRig gives it to a source
 * and adds an animator and a Recorder to the same object. The Recorder takes the animator's
 * notifications as text, while ShownMeshes reads the meshes its layers hold at the moment of the
 * call. Since mesh names carry their frame and layer numbers, a wrong frame or a swapped layer
 * shows up in the compared text.
 */
#pragma once

#include "src/mesh/IMeshAnimatorObserver.h"
#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace MeshTest {

// An animation whose mesh of frame f, layer l is named "f<f>l<l>" and whose frame f has the 1 s clips "c<f>a"
// and "c<f>b".
inline Engine::Asset<PelkMesh::MeshAnimation> MakeAnimation(int frames, int layers, int framesPerSecond,
                                                            std::string name = "Walk") {
    auto animation = std::make_shared<PelkMesh::MeshAnimation>();
    animation->SetName(name);
    std::vector<PelkMesh::MeshAnimationFrame> frameList(static_cast<size_t>(frames));
    std::vector<PelkMesh::MeshAnimationLayer> layerList(static_cast<size_t>(layers));
    for (int f = 0; f < frames; ++f) {
        std::vector<Engine::Asset<Engine::Mesh>> meshes;
        for (int l = 0; l < layers; ++l) {
            meshes.push_back(Engine::Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}, {}, {},
                                                  Engine::Format("f{0}l{1}", f, l)));
            // `auto` makes a copy here, so the longer list has to be set back or the layer would
            // not change. The same mesh goes to its frame and to its layer: with 3 frames and 2
            // layers, frame 1 holds f1l0 and f1l1, while layer 1 holds f0l1, f1l1 and f2l1.
            auto layerMeshes = layerList[static_cast<size_t>(l)].Meshes();
            layerMeshes.push_back(meshes.back());
            layerList[static_cast<size_t>(l)].SetMeshes(layerMeshes);
        }
        frameList[static_cast<size_t>(f)].SetMeshes(meshes);
        // 48000 samples on one channel at 48000 per second make the clip 1 s long.
        frameList[static_cast<size_t>(f)].SetAudioClips(
            {Engine::AudioClip::Create(Engine::Format("c{0}a", f), std::vector<float>(48000, 0.1f), 1, 48000),
             Engine::AudioClip::Create(Engine::Format("c{0}b", f), std::vector<float>(48000, 0.1f), 1, 48000)});
    }
    animation->SetFrames(frameList);
    animation->SetLayers(layerList);
    animation->SetFramesPerSecond(framesPerSecond);
    // Made from the name alone ("Walk_v1"), so two animations of the same name share a version
    // even when their frames differ.
    animation->SetVersion(name + "_v1");
    return animation;
}

// Writes each notification as "Jump 2", "Play 0 playing", "Stop 3" (index, and whether the animator
// reported playing) with the engine frame it came in.
class Recorder : public Engine::Behaviour, public PelkMesh::IMeshAnimatorObserver {
public:
    struct Entry {
        std::string text;
        int64_t frame;
    };
    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) override { Record("Jump", animator); }
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) override { Record("Play", animator); }
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) override { Record("Stop", animator); }

    // Leaves out the frame numbers, for tests that compare only the order and content of the
    // notifications.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Entry& entry : m_Entries)
            texts.push_back(entry.text);
        return texts;
    }
    std::vector<Entry> m_Entries;

private:
    // The index and the playing flag are read from the animator during the call, so the text shows
    // the state it had when it notified, not the state after the frame.
    void Record(const char* what, PelkMesh::MeshAnimator* animator) {
        m_Entries.push_back(
            {Engine::Format("{0} {1}{2}", what, animator->CurrentIndex(), animator->IsPlaying() ? " playing" : ""),
             Engine::Time::FrameCount()});
    }
};

// Plain pointers that the struct does not own: copying or dropping a Rig leaves the object as it
// is, and none may be used once the object is destroyed.
struct Rig {
    Engine::GameObject* object;
    PelkMesh::MeshAnimationSource* source;
    PelkMesh::MeshAnimator* animator;
    Recorder* recorder;
};

// An object with a source of `animation`, an animator and a recorder, in that component order.
inline Rig MakeRig(const Engine::Asset<PelkMesh::MeshAnimation>& animation, std::string name = "Rig") {
    Engine::GameObject* object = Engine::GameObject::Create(std::move(name));
    auto* source = object->AddComponent<PelkMesh::MeshAnimationSource>();
    // Set before the animator is added, so the source already has its animation by then.
    source->SetAnimation(animation);
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    auto* recorder = object->AddComponent<Recorder>();
    return {object, source, animator, recorder};
}

// The mesh name each layer child shows ("-" for none).
inline std::vector<std::string> ShownMeshes(const PelkMesh::MeshAnimator* animator) {
    std::vector<std::string> names;
    for (const auto& layer : animator->Layers()) {
        // A null layer, a layer without a filter and a filter without a mesh each give "-", which
        // keeps one entry per layer and the positions equal to the layer indices.
        const auto* filter = layer ? layer->GetComponent<Engine::MeshFilter>() : nullptr;
        names.push_back(filter && filter->SharedMesh() ? filter->SharedMesh()->Name() : "-");
    }
    return names;
}

} // namespace MeshTest
