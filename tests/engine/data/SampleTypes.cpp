/*
 * Registers the sample types under the names that data files use, together with the fields,
 * properties and methods reachable by name. A default passed to Field is the authoring default and
 * may differ from the member initialiser that objects made in code start with. The file also
 * defines the tracer callbacks, which report to the shared call trace, and a loader for a binary
 * asset type that is registered during static initialisation.
 */
#include "SampleTypes.h"

#include "CallTrace.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"

#include <sstream>

namespace Sample {

// One list shared by all tracers, built on first use. It outlives a single test, so
// DataTest::SetUp clears it.
std::vector<std::string>& Tracer::ActiveScenesAtAwake() {
    static std::vector<std::string> scenes;
    return scenes;
}

void Tracer::Awake() {
    Support::CallTrace::Record(m_Label + ".Awake");
    ActiveScenesAtAwake().push_back(Engine::SceneManager::GetActiveScene().Path());
    // Comes last, so the trace and the scene path are recorded first. Deactivating here holds back
    // OnEnable and Start until the object is activated again.
    if (m_DeactivateInAwake) GetGameObject()->SetActive(false);
}

void Tracer::OnEnable() {
    Support::CallTrace::Record(m_Label + ".OnEnable");
}

void Tracer::Start() {
    Support::CallTrace::Record(m_Label + ".Start");
}

} // namespace Sample

ENGINE_TYPE(Sample::Shape, "Sample.Shape") {
    type.Value("Circle", Self::Circle).Value("Box", Self::Box).Value("Capsule", Self::Capsule);
}

ENGINE_TYPE(Sample::Waypoint, "Sample.Waypoint") {
    type.Field("m_Label", &Self::m_Label).Field("m_At", &Self::m_At).Field("m_Wait", &Self::m_Wait, 0.5f);
}

ENGINE_TYPE(Sample::Palette, "Sample.Palette") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_Title", &Self::m_Title, "Untitled")
        .Field("m_Colors", &Self::m_Colors)
        .Field("m_Count", &Self::m_Count);
}

// Abstract applies to the registration; the C++ class can be constructed, and the loader below
// does so.
ENGINE_TYPE(Sample::Blob, "Sample.Blob") {
    type.Base<Engine::Object>().Abstract();
}

// A field without a default argument keeps its member initialiser, so m_Lives starts at 3, while
// m_Code is given nullopt in place of "code". Alias belongs to the field just before it, m_Secret,
// and has to stay next to it. m_Pings is not registered, so data cannot set it.
ENGINE_TYPE(Sample::Mover, "Sample.Mover") {
    type.Base<Engine::Behaviour>()
        .Field("m_Speed", &Self::m_Speed, 2.5f)
        .Field("m_Lives", &Self::m_Lives)
        .Field("m_Loop", &Self::m_Loop)
        .Field("m_Small", &Self::m_Small)
        .Field("m_Label", &Self::m_Label)
        .Field("m_Code", &Self::m_Code, std::nullopt)
        .Field("m_Shape", &Self::m_Shape)
        .Field("m_Offset", &Self::m_Offset)
        .Field("m_Turn", &Self::m_Turn)
        .Field("m_Tint", &Self::m_Tint, Engine::Color::White())
        .Field("m_Mark", &Self::m_Mark)
        .Field("m_Area", &Self::m_Area)
        .Field("m_Box", &Self::m_Box)
        .Field("m_Ease", &Self::m_Ease)
        .Field("m_Sky", &Self::m_Sky)
        .Field("m_Steps", &Self::m_Steps)
        .Field("m_Range", &Self::m_Range)
        .Field("m_Path", &Self::m_Path)
        .Field("m_Home", &Self::m_Home)
        .Field("m_Leader", &Self::m_Leader)
        .Field("m_Target", &Self::m_Target)
        .Field("m_Anchor", &Self::m_Anchor)
        .Field("m_Palette", &Self::m_Palette)
        .Field("m_Notes", &Self::m_Notes)
        .Field("m_Prototype", &Self::m_Prototype)
        .Field("m_Part", &Self::m_Part)
        .Field("m_Secret", &Self::m_Secret)
        .Alias("secret")
        .Method("Ping", &Self::Ping);
}

ENGINE_TYPE(Sample::Tracer, "Sample.Tracer") {
    type.Base<Engine::Behaviour>()
        .Field("m_Label", &Self::m_Label)
        .Field("m_DeactivateInAwake", &Self::m_DeactivateInAwake);
}

ENGINE_TYPE(Sample::Gate, "Sample.Gate") {
    type.Base<Engine::Behaviour>()
        .Field("m_Locked", &Self::m_Locked)
        .Property("OnOpen", &Self::m_OnOpen)
        .Method("IsOpen", &Self::IsOpen)
        .Method("Open", &Self::Open)
        .StaticProperty("Main", &Self::Main)
        .StaticProperty("Nobody", &Self::Nobody);
}

ENGINE_TYPE(Sample::Note, "Sample.Note") {}

ENGINE_TYPE(Sample::Opened, "Sample.Opened") {
    type.Base<Sample::Note>();
}

namespace Sample {

void Gate::Open() {
    // Checked before the callback, so a locked gate throws without running m_OnOpen.
    if (m_Locked) throw Engine::InvalidOperationException("the gate is locked");
    // Calling an empty std::function would throw bad_function_call, so a gate without a callback
    // opens silently.
    if (m_OnOpen) m_OnOpen();
}

Gate* Gate::Main() {
    return Engine::Object::FindObjectOfType<Gate>();
}

} // namespace Sample

namespace {
// ".blob" files: the whole file is the asset; each line is a part with local id 100 + its index.
bool RegisterBlobLoader() {
    Engine::AssetDatabase::RegisterLoader(".blob", [](const Engine::BinaryAssetSource& source) {
        Engine::BinaryAssetResult result;
        // Empty input returns an error and no asset, before a blob is made.
        if (source.bytes.empty()) {
            result.error = "empty blob";
            return result;
        }
        auto blob = std::make_shared<Sample::Blob>();
        blob->m_Bytes = source.bytes;
        result.asset = blob;
        // The bytes "a\nb\n" give part 100 named "a" and part 101 named "b": getline drops the
        // newlines, and the last one starts no further part. A blank line in between still takes
        // an id.
        std::istringstream lines(source.bytes);
        std::string line;
        for (int64_t id = 100; std::getline(lines, line); ++id) {
            auto part = std::make_shared<Sample::Blob>();
            part->m_Bytes = line;
            part->SetName(line);
            result.subAssets.emplace_back(id, part);
        }
        return result;
    });
    return true;
}
// Exists so that its initialiser makes the registration call; without it the loader would not be
// registered.
const bool s_BlobLoader = RegisterBlobLoader();
} // namespace
