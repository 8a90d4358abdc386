/*
 * Checks the registry that describes C++ types at run time, and the JSON readers built on its
 * field tables. A Type is found by name, by static C++ type or from a live object, and the same
 * description then answers questions about bases, creates components, calls members by name and
 * guides serialization. The tests rely on one Type object standing for each type, so they compare
 * pointers. Refusals are judged twice: by the returned value and by the number of logged errors,
 * which is why the logs are cleared where a count must cover only the calls that follow.
 */
#include "DataTest.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataErrors.h"
#include "engine/data/RecordSerializer.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueSerializer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using Engine::Type;
using Engine::TypeRegistry;
using testing::ElementsAre;

namespace {

class TypeRegistryTest : public Support::DataTest {};

// Lists the full names from the type itself up to its root base. The order matters because
// ElementsAre compares position by position, so a reversed or incomplete chain fails.
std::vector<std::string> Chain(const Type& type) {
    std::vector<std::string> names;
    for (const Type* t : type.BaseChain())
        names.push_back(t->FullName());
    return names;
}

TEST_F(TypeRegistryTest, TypesHaveNamesBaseChainsAndFields) {
    const Type* mover = Type::Find("Sample.Mover");
    // Stops the test here on a null pointer, as the following lines dereference it.
    ASSERT_NE(mover, nullptr);
    // Lookup by name and lookup by C++ type must give the same object, not just equal contents.
    // Code elsewhere in these tests compares types by address on that ground.
    EXPECT_EQ(mover, Type::Of<Sample::Mover>());
    EXPECT_EQ(mover->Name(), "Mover");
    EXPECT_EQ(mover->FullName(), "Sample.Mover");
    EXPECT_THAT(Chain(*mover), ElementsAre("Sample.Mover", "Engine.Behaviour", "Engine.Component", "Engine.Object"));
    EXPECT_TRUE(mover->Is(*Type::Of<Engine::Component>()));
    EXPECT_FALSE(mover->Is(*Type::Of<Engine::SettingsAsset>()));
    EXPECT_TRUE(mover->IsComponent());
    EXPECT_THAT(Chain(*Type::Of<Sample::Palette>()),
                ElementsAre("Sample.Palette", "Engine.SettingsAsset", "Engine.Object"));
    EXPECT_EQ(Type::Find("Sample.Waypoint")->Category(), Engine::TypeCategory::Record);
    EXPECT_EQ(Type::Find("Sample.Shape")->EnumValueOf("Capsule"), 2);
    EXPECT_EQ(Type::Find("Sample.Nope"), nullptr);
    EXPECT_EQ(mover->FindField("secret"), mover->FindField("m_Secret")); // a former name
    // The owner of a field is the class that declares it, here Sample.Mover itself and not one of
    // its bases.
    EXPECT_EQ(mover->FindField("m_Speed")->owner, mover);
    Engine::GameObject* host = Engine::GameObject::Create("host");
    // A new game object already has a transform, so this dereference needs no AddComponent before
    // it.
    EXPECT_EQ(Type::Of(*host->GetTransform()), Type::Find("Engine.Transform"));
}

// Components are created by type name from the closed registry; what cannot be added is refused with an error.
TEST_F(TypeRegistryTest, AddComponentByTypeName) {
    Engine::GameObject* host = Engine::GameObject::Create("host");
    struct Case {
        const char* typeName;
        bool added;
    };
    // Each refused row fails for its own reason: an unregistered name, the transform a host
    // already has, a type whose chain runs through SettingsAsset and not Component, and a record.
    // Both accepted types go onto the same host.
    const Case cases[] = {
        {"Sample.Mover", true},      {"Sample.Tracer", true},   {"Sample.Nope", false},
        {"Engine.Transform", false}, {"Sample.Palette", false}, {"Sample.Waypoint", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeRegistry::AddComponent(host, c.typeName) != nullptr, c.added) << c.typeName;
    // Two of the six names are added, which leaves four refusals with one error each. A new
    // refused row in the table must raise this number.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "AddComponent: "), 4u);
    // A component added by name is cloned like any other.
    auto* mover = host->GetComponent<Sample::Mover>();
    // The label is set after creation, so finding it on the copy proves that field values are
    // cloned and not just the list of components.
    mover->m_Label = "original";
    Engine::GameObject* copy = Engine::Object::Instantiate(host);
    EXPECT_EQ(copy->GetComponent<Sample::Mover>()->m_Label, "original");
    // Three is the transform plus the Mover and the Tracer added by the loop; the four refused
    // names left nothing behind on the host.
    EXPECT_EQ(copy->Components().size(), 3u);
}

// Invoke answers whether the call was made. It needs both a method of that name and an object of
// the type it is asked through, so the unknown name and the Tracer type both answer false, and the
// count stays at the two good calls.
TEST_F(TypeRegistryTest, MethodsAreCalledByName) {
    auto* mover = Engine::GameObject::Create("host")->AddComponent<Sample::Mover>();
    const Type* type = Type::Of<Sample::Mover>();
    EXPECT_TRUE(type->Invoke(*mover, "Ping"));
    EXPECT_TRUE(type->Invoke(*mover, "Ping"));
    EXPECT_FALSE(type->Invoke(*mover, "Pong"));
    EXPECT_FALSE(Type::Of<Sample::Tracer>()->Invoke(*mover, "Ping")); // not a Tracer
    EXPECT_EQ(mover->m_Pings, 2);
}

// Members reached only by name (as from a module that does not link the type): a callback property, a question, a
// static property; a miss of any kind answers false or none and logs nothing, and what the member throws reaches
// the caller.
TEST_F(TypeRegistryTest, PropertiesAndQuestionsByName) {
    auto* gate = Engine::GameObject::Create("gate")->AddComponent<Sample::Gate>();
    auto* mover = Engine::GameObject::Create("mover")->AddComponent<Sample::Mover>();
    const Type* type = Type::Find("Sample.Gate");
    ASSERT_NE(type, nullptr);
    int opened = 0;
    // The callback holds a reference to the local counter, so the counter has to stay alive for as
    // long as the gate may be opened.
    EXPECT_TRUE(type->SetProperty(*gate, "OnOpen", [&opened] { ++opened; }));
    EXPECT_TRUE(type->Invoke(*gate, "Open"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(type->InvokeBool(*gate, "IsOpen"));
    // The static property gives back the very component created above, so address equality is the
    // right check.
    EXPECT_EQ(type->GetStaticProperty("Main"), gate);
    EXPECT_EQ(type->GetStaticProperty("Nobody"), nullptr);
    gate->m_Locked = true;
    // This false is a real answer from a locked gate, unlike the false for a missing question
    // further down. InvokeBool gives the caller no way to tell the two apart.
    EXPECT_FALSE(type->InvokeBool(*gate, "IsOpen"));
    // The exception passes through Invoke unchanged. The counter still reads 1 afterwards, so the
    // callback does not run when a locked gate refuses to open.
    EXPECT_THROW(type->Invoke(*gate, "Open"), Engine::InvalidOperationException);
    EXPECT_EQ(opened, 1);

    // Drops whatever was logged so far, so that the check for empty logs covers just the failed
    // lookups below.
    ClearLogs();
    EXPECT_EQ(Type::Find("Sample.Gatehouse"), nullptr);
    struct Miss {
        const char* what;
        bool answered;
    };
    // The calls run while this array is being filled, in the order written, and the loop only
    // looks at their results. The gate is still locked here, so a lookup that ran Open by mistake
    // would throw instead of returning false.
    const Miss misses[] = {
        {"unknown property", type->SetProperty(*gate, "OnClose", [] {})},
        {"unknown question", type->InvokeBool(*gate, "IsShut")},
        {"unknown static", type->GetStaticProperty("Only") != nullptr},
        {"static property set on an object", type->SetProperty(*gate, "Main", [] {})},
        {"method set as a property", type->SetProperty(*gate, "Open", [] {})},
        {"call asked as a question", type->InvokeBool(*gate, "Open")},
        {"question called without its answer", type->Invoke(*gate, "IsOpen")},
        {"static property called", type->Invoke(*gate, "Main")},
        {"instance property read as static", type->GetStaticProperty("OnOpen") != nullptr},
        {"question read as static", type->GetStaticProperty("IsOpen") != nullptr},
        {"property set on another type", type->SetProperty(*mover, "OnOpen", [] {})},
        {"question asked of another type", type->InvokeBool(*mover, "IsOpen")},
    };
    for (const Miss& miss : misses)
        EXPECT_FALSE(miss.answered) << miss.what;
    EXPECT_TRUE(Logs().empty());
    // The wrongly set callbacks never replaced the real one.
    gate->m_Locked = false;
    // With the gate unlocked again, the count going from 1 to 2 shows that the first callback is
    // still the one in place.
    type->Invoke(*gate, "Open");
    EXPECT_EQ(opened, 2);
}

// Plain classes enter the registry with their base chain and no factory; an instance seen through its abstract base
// answers its own class.
TEST_F(TypeRegistryTest, PlainClassesAnswerTheirExactClass) {
    const Sample::Opened opened(nullptr);
    const Sample::Note& note = opened;
    // The reference has the abstract base as its static type, so the answer must come from the
    // object's dynamic class.
    const Type* type = Type::Of(note);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, Type::Find("Sample.Opened"));
    EXPECT_NE(type, Type::Find("Sample.Note"));
    EXPECT_EQ(type->Category(), Engine::TypeCategory::Class);
    EXPECT_THAT(Chain(*type), ElementsAre("Sample.Opened", "Sample.Note"));
    EXPECT_TRUE(type->Is(*Type::Of<Sample::Note>()));
    // Is runs from derived to base only: an Opened is a Note, but a Note is not an Opened.
    EXPECT_FALSE(Type::Of<Sample::Note>()->Is(*type));
    EXPECT_FALSE(type->CanCreate());
    // Without a factory Create returns null, so callers have to ask CanCreate first or check the
    // result.
    EXPECT_EQ(type->Create(), nullptr);
}

// The record serializer: JSON by field table; a missing key keeps the record's value.
TEST_F(TypeRegistryTest, RecordSerializerRoundTripAndMissingKeys) {
    Sample::Waypoint original;
    original.m_Label = "gate \"7\"";
    original.m_At = {1.5f, -2.0f};
    original.m_Wait = 0.1f;
    const std::string text = Engine::RecordSerializer::ToJson(original);
    // Fields come out in a fixed order, quotes are escaped, and floats are written in short form:
    // 0.1f appears as 0.1, not as its widened double 0.10000000149.
    EXPECT_EQ(text, R"({"m_Label":"gate \"7\"","m_At":[1.5,-2.0],"m_Wait":0.1})");
    Sample::Waypoint copy;
    ASSERT_TRUE(Engine::RecordSerializer::FromJson(text, copy));
    EXPECT_EQ(copy.m_Label, original.m_Label);
    EXPECT_EQ(copy.m_At, original.m_At);
    EXPECT_EQ(copy.m_Wait, original.m_Wait);

    struct Case {
        const char* text;
        bool accepted;
        std::string label;
        float wait;
        size_t errors;
    };
    // A bad field and a bad document are treated differently. A value of the wrong kind or an
    // unknown key logs one error, but the other fields are still read and the result is true. A
    // root that is not an object, or text that does not parse, gives false and leaves the record
    // as it was.
    const Case cases[] = {
        {R"({"m_Label": "only the label"})", true, "only the label", 9.0f, 0},
        {R"({})", true, "kept", 9.0f, 0},
        {R"({"m_Wait": "slow", "m_Label": "still read"})", true, "still read", 9.0f, 1},
        {R"({"m_Extra": 1})", true, "kept", 9.0f, 1},
        {R"([1, 2])", false, "kept", 9.0f, 1},
        {R"({"m_Label": )", false, "kept", 9.0f, 1},
    };
    for (const Case& c : cases) {
        ClearLogs();
        Sample::Waypoint record;
        // These starting values appear in none of the texts, so finding them afterwards means that
        // the reader left the field alone.
        record.m_Label = "kept";
        record.m_Wait = 9.0f;
        EXPECT_EQ(Engine::RecordSerializer::FromJson(c.text, record, "prefs"), c.accepted) << c.text;
        EXPECT_EQ(record.m_Label, c.label) << c.text;
        EXPECT_EQ(record.m_Wait, c.wait) << c.text;
        // The name passed to FromJson starts each message and the dollar sign marks the root of
        // the document, so this counts errors from this source only.
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "prefs: $"), c.errors) << c.text;
    }
}

// Values the readers refuse: the target keeps its value and the message says what was expected.
TEST_F(TypeRegistryTest, ValueKindsRefuseWrongInput) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Messages carry the path of the failing value, with list positions counted from zero: the bad
    // second element of m_Steps is reported at index 1. Some texts here are only the beginning of
    // the message, since the log count matches on a part of it.
    const Case cases[] = {
        {R"({"m_Loop": 1})", "$.m_Loop: expected true or false, got number"},
        {R"({"m_Small": 300})", "$.m_Small: expected an integer that fits unsigned 8 bits, got number"},
        {R"({"m_Small": -1})", "$.m_Small: expected an integer that fits unsigned 8 bits, got number"},
        {R"({"m_Shape": "Triangle"})", "$.m_Shape: 'Triangle' is not a value of Sample.Shape"},
        {R"({"m_Offset": [1, 2]})", "$.m_Offset: expected an array of 3 numbers, got array"},
        {R"({"m_Turn": {"x": 1}})", "$.m_Turn: expected an array of 3 numbers, got object"},
        {R"({"m_Tint": "#GG0000"})", "$.m_Tint: expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got string"},
        {R"({"m_Mark": [1, 2, 3, 256]})", "$.m_Mark: expected components that are integers 0..255, got array"},
        {R"({"m_Box": {"center": [0, 0, 0]}})", "$.m_Box: expected {\"center\": [x, y, z], \"size\": [x, y, z]}"},
        {R"({"m_Ease": {"keys": [[0]]}})", "$.m_Ease.keys[0]: expected [time, value] or [time, value, inTangent"},
        {R"({"m_Range": [1, 2, 3]})", "$.m_Range: expected 2 elements, got 3"},
        {R"({"m_Steps": [1, "two"]})", "$.m_Steps[1]: expected an integer that fits 32 bits, got string"},
        {R"({"m_Leader": 5})", "$.m_Leader: expected {\"ref\": <local id>} or null, got number"},
        {R"({"m_Leader": {"ref": 5}})", "$.m_Leader: object references are only read in scene and template files"},
        {R"({"m_Palette": "guid"})", "$.m_Palette: expected {\"guid\": \"...\"} (with an optional \"id\") or null"},
        {R"({"m_Code": 5})", "$.m_Code: expected a string or null, got number"},
    };
    for (const Case& c : cases) {
        ClearLogs();
        Sample::Mover mover;
        // Seven differs from what a careless narrowing would store: 300 cut to 8 bits is 44, and
        // -1 becomes 255. The check after the read therefore catches truncation as well as
        // overwriting.
        mover.m_Small = 7;
        const std::string text = c.fields;
        // Read as a file's component fields are.
        Engine::DataErrors errors("fields");
        Engine::ValueReadContext context;
        // The context only points at the collector, so the collector must outlive the read.
        context.errors = &errors;
        Engine::ValueSerializer::ReadFields(*Type::Of<Sample::Mover>(), static_cast<Engine::Object*>(&mover),
                                            nlohmann::json::parse(text), context, "$");
        // Exactly one error per input: a refused value must not cause further messages about the
        // same field.
        EXPECT_EQ(errors.Count(), 1) << text;
        EXPECT_EQ(CountLogs(Engine::LogType::Error, std::string("fields: ") + c.message), 1u) << text;
        EXPECT_EQ(mover.m_Small, 7) << text;
    }
}

} // namespace
