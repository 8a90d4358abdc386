/*
 * Runs one parameterised test over a table of data files that are broken on purpose. For each case
 * the body calls load, then rest when the case has one, and counts the error logs last, so a
 * message counts whichever step logged it. Each expected text has to be logged exactly once, which
 * also catches a problem that is reported twice. The fixture's Tree() points the asset root at the
 * bad files before the body runs.
 */
#include "CallTrace.h"
#include "DataTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"

#include <gmock/gmock.h>

using Engine::GameObject;
using Engine::Resources;
using Sample::Mover;
using Sample::Palette;

namespace {

// Every bad file gives an error naming the file and the JSON path; the rest of the file still loads.
struct BadFileCase {
    const char* name;
    std::function<void()> load;
    // The test body looks for these texts alone; it does not itself fail on a further error that
    // is not listed.
    std::vector<std::string> errors;
    std::function<void()> rest; // loads and checks what still loads
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFileTest : public Support::DataTest, public testing::WithParamInterface<BadFileCase> {
public:
    // DataTest::SetUp calls this virtual to build the asset root, so the paths in the expected
    // errors are relative to the "bad" folder.
    std::string Tree() const override { return "bad"; }
};

TEST_P(BadFileTest, ReportsFileAndPathAndLoadsTheRest) {
    const BadFileCase& c = GetParam();
    c.load();
    // A failed ASSERT inside rest returns from that lambda alone, so the error counts below are
    // still checked.
    if (c.rest) c.rest();
    for (const std::string& error : c.errors)
        EXPECT_EQ(CountLogs(Engine::LogType::Error, error), 1u) << error;
}

// Has to be defined before Cases: both are initialised at run time in order of definition, and the
// table joins this string into an expected message.
const std::string Dup = "5f0c1d2e3a4b4c5d8e9f0000000000d0";

// Where load is an empty lambda, the file is first asked for in rest, which works because the
// errors are counted after both.
const BadFileCase Cases[] = {
    {"malformed JSON",
     [] { EXPECT_EQ(Resources::Load<Palette>("Malformed"), nullptr); },
     {"Assets/Resources/Malformed.settings: $: malformed JSON"},
     [] { EXPECT_EQ(Resources::Load<Palette>("Good")->m_Title, "good"); }},
    {"unknown component type",
     [] {},
     {"Assets/Resources/UnknownType.template: $.root.components[0].type: unknown type 'Sample.Nope'; the component "
      "is skipped"},
     [] {
         auto root = Resources::Load<GameObject>("UnknownType");
         ASSERT_TRUE(root);
         EXPECT_EQ(root->Components().size(), 2u); // Transform and the Mover
         EXPECT_EQ(root->GetComponent<Mover>()->m_Label, "kept");
     }},
    {"unknown settings type",
     [] { EXPECT_EQ(Resources::Load("UnknownSettingsType"), nullptr); },
     {"Assets/Resources/UnknownSettingsType.settings: $.type: unknown type 'Sample.Nothing'"},
     {}},
    {"unknown field",
     [] {},
     {"Assets/Resources/UnknownField.settings: $.fields.m_Bogus: unknown field 'm_Bogus' of Sample.Palette"},
     [] { EXPECT_EQ(Resources::Load<Palette>("UnknownField")->m_Title, "kept"); }},
    {"values of the wrong kind",
     [] {},
     {"Assets/Resources/WrongKind.settings: $.fields.m_Title: expected a string, got number",
      "Assets/Resources/WrongKind.settings: $.fields.m_Colors[1]: expected [r, g, b], [r, g, b, a] or "
      "\"#RRGGBB[AA]\", got string",
      "Assets/Resources/WrongKind.settings: $.fields.m_Count: expected an integer that fits 32 bits, got number"},
     [] {
         auto palette = Resources::Load<Palette>("WrongKind");
         ASSERT_TRUE(palette);
         // A rejected value leaves the authoring default from the type's registration, "Untitled",
         // not the "code" of the member initialiser.
         EXPECT_EQ(palette->m_Title, "Untitled");
         EXPECT_EQ(palette->m_Count, 0);
         // The bad colour at index 1 keeps its slot, so the list still has two entries and later
         // elements would not shift down.
         ASSERT_EQ(palette->m_Colors.size(), 2u);
         EXPECT_EQ(palette->m_Colors[0], Engine::Color(1, 0, 0, 1));
     }},
    {"dangling and mistyped references",
     [] {},
     {"Assets/Resources/Dangling.template: $.root.components[0].fields.m_Leader: dangling reference: no object or "
      "component has the id 99",
      "Assets/Resources/Dangling.template: $.root.components[0].fields.m_Target: the id 2 is a Sample.Mover, not a "
      "Engine.GameObject"},
     [] {
         // Asking for a component type gives the component inside the template, where asking for
         // GameObject gives its root.
         auto mover = Resources::Load<Mover>("Dangling");
         ASSERT_TRUE(mover);
         EXPECT_EQ(mover->m_Label, "kept");
         // Once id 99 is reported as dangling, the reference reads as one that was never set.
         EXPECT_FALSE(mover->m_Leader.WasSet());
     }},
    {"missing asset",
     [] {},
     {"Assets/Resources/MissingAsset.template: $.root.components[0].fields.m_Palette: missing asset: no asset has the "
      "guid 00000000000000000000000000000000"},
     [] {
         auto mover = Resources::Load<Mover>("MissingAsset");
         ASSERT_TRUE(mover);
         EXPECT_EQ(mover->m_Label, "kept");
         EXPECT_EQ(mover->m_Palette, nullptr);
     }},
    {"asset of the wrong type",
     [] {},
     {"Assets/Resources/WrongAsset.template: $.root.components[0].fields.m_Notes: the asset "
      "5f0c1d2e3a4b4c5d8e9f0000000000b1 is a Sample.Palette, not a Engine.TextAsset"},
     [] { EXPECT_EQ(Resources::Load<Mover>("WrongAsset")->m_Palette->m_Title, "good"); }},
    {"duplicate guid",
     [] { EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath(Dup), "Assets/Resources/DupA.settings"); },
     {"Assets/Resources/DupB.settings: $.guid: duplicate guid " + Dup +
      ", already used by Assets/Resources/DupA.settings; this file cannot be found by its guid"},
     [] {
         // The guid stays with DupA, so a lookup by guid gives "a". DupB loses just that route and
         // still loads by its path.
         EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Palette>(Dup)->m_Title, "a");
         EXPECT_EQ(Resources::Load<Palette>("DupB")->m_Title, "b");
     }},
    {"broken scene",
     [] { EXPECT_TRUE(Engine::SceneManager::LoadScene("Scenes/Broken", Engine::LoadSceneMode::Additive).IsLoaded()); },
     {"Assets/Scenes/Broken.scene: $.extra: unknown key 'extra'",
      "Assets/Scenes/Broken.scene: $.roots[0].layer: "
      "expected a layer 0..31",
      "Assets/Scenes/Broken.scene: $.roots[0].components[0].type: unknown type 'Sample.Nope'; the component is skipped",
      "Assets/Scenes/Broken.scene: $.roots[0].components[1].type: 'Engine.Transform' is not a component type that a "
      "file can add (use \"transform\")",
      "Assets/Scenes/Broken.scene: $.roots[1]: expected an object, got string"},
     [] {
         // The synchronous load wakes the objects before it returns. No frame is stepped here, so
         // Start is not in the trace.
         EXPECT_THAT(Support::CallTrace::Take(), testing::ElementsAre("good.Awake", "good.OnEnable"));
         EXPECT_NE(GameObject::Find("Bad"), nullptr);
     }},
};

// ValuesIn makes one test per row. The generated test names end in the row's index, so inserting a
// row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadFileTest, testing::ValuesIn(Cases));

} // namespace
