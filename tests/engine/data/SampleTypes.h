#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Gradient.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TextAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Serializable types used by the data tests and by the examples of docs/data-format.md.
namespace Sample {

enum class Shape { Circle, Box, Capsule };

struct Waypoint {
    std::string m_Label;
    Engine::Vector2 m_At;
    float m_Wait = 1.0f; // authoring default 0.5
};

class Palette : public Engine::SettingsAsset {
public:
    std::string m_Title = "code"; // authoring default "Untitled"
    std::vector<Engine::Color> m_Colors;
    int m_Count = 0;
    // Run-time state, not serialized.
    int m_Uses = 0;
    int m_AfterLoadCalls = 0;
    size_t m_IndexedColors = 0;

    void OnAfterLoad() override {
        ++m_AfterLoadCalls;
        m_IndexedColors = m_Colors.size();
    }
};

// What the ".blob" test loader makes: a binary asset and its parts.
class Blob : public Engine::Object {
public:
    std::string m_Bytes;
};

class Mover : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Mover);

public:
    float m_Speed = 0.0f; // authoring default 2.5
    int m_Lives = 3;      // authoring default: the member initialiser
    bool m_Loop = false;
    uint8_t m_Small = 0;
    std::string m_Label;
    std::optional<std::string> m_Code = "code";
    Shape m_Shape = Shape::Circle;
    Engine::Vector3 m_Offset;
    Engine::Quaternion m_Turn = Engine::Quaternion::Identity();
    Engine::Color m_Tint;
    Engine::Color32 m_Mark;
    Engine::Rect m_Area;
    Engine::Bounds m_Box;
    Engine::AnimationCurve m_Ease;
    Engine::Gradient m_Sky;
    std::vector<int> m_Steps;
    std::array<float, 2> m_Range{};
    std::vector<Waypoint> m_Path;
    Waypoint m_Home;
    Engine::Ref<Mover> m_Leader;
    Engine::Ref<Engine::GameObject> m_Target;
    Engine::Ref<Engine::Transform> m_Anchor;
    Engine::Asset<Palette> m_Palette;
    Engine::Asset<Engine::TextAsset> m_Notes;
    Engine::Asset<Mover> m_Prototype;
    Engine::Asset<Blob> m_Part;
    int m_Pings = 0;

    int Secret() const { return m_Secret; }

private:
    void Ping() { ++m_Pings; }
    int m_Secret = 0; // formerly "secret"
};

// Records its callbacks in Support::CallTrace as "<label>.<Callback>"; may deactivate itself in Awake.
class Tracer : public Engine::Behaviour {
public:
    std::string m_Label = "tracer";
    bool m_DeactivateInAwake = false;
    // The active scene's path at each Awake, oldest first.
    static std::vector<std::string>& ActiveScenesAtAwake();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

// Reached only by name, as a module that does not link it would: a callback property, a question, a call that
// throws and a static property.
class Gate : public Engine::Behaviour {
public:
    std::function<void()> m_OnOpen;
    bool m_Locked = false;

    bool IsOpen() const { return !m_Locked; }
    void Open();
    // The first gate of the scene, or null.
    static Gate* Main();
    static Gate* Nobody() { return nullptr; }
};

// Plain classes (not engine objects, no default constructor): an abstract note and one kind of it, made with the
// gate that sends it.
class Note {
public:
    explicit Note(Gate* sender) : m_Sender(sender) {}
    virtual ~Note() = default;
    virtual int Weight() const = 0;
    Gate* Sender() const { return m_Sender; }

private:
    Gate* m_Sender;
};

class Opened : public Note {
public:
    explicit Opened(Gate* sender) : Note(sender) {}
    int Weight() const override { return 1; }
};

} // namespace Sample
