/*
 * Checks how a localized title picks its text template by language, puts it under itself and fades
 * its colour in. The fixture writes three templates and a resource map and ties languages to them
 * by guid; MakeTitle then builds a title that starts loading once it is enabled. Loading and
 * fading are separate processes: the first ends when the text is shown, the second writes the
 * colour into the text renderer's property block, one fixed step per frame. The current locale is
 * shared state, so it is set before a title is made.
 */
#include "MapTest.h"

#include "src/family/quastle/LocalizedTitleText.h"
#include "src/localization/Locale.h"
#include "src/localization/LocalizedPrefabReference.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

using Engine::Color;
using Engine::GameObject;
using PelkLocalization::Language;
using PelkLocalization::Locale;
using Quastle::LocalizedTitleText;

namespace {

const Color kStart(1, 1, 1, 0);
const Color kEnd(0.2f, 0.4f, 0.6f, 1);

// Title text templates for English and French (with a mesh renderer) and a German one without a renderer.
class LocalizedTitleTextTest : public Support::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Template("TitleEn", "title-en", true);
        Template("TitleFr", "title-fr", true);
        Template("TitleDe", "title-de", false);
        WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000000f00",
                      "PelkCore.Resources.ResourceMap", R"("m_Values": [
            {"AssetPath": "Assets/Resources/TitleEn.template", "Guid": "title-en", "ResourcePath": "TitleEn"},
            {"AssetPath": "Assets/Resources/TitleFr.template", "Guid": "title-fr", "ResourcePath": "TitleFr"},
            {"AssetPath": "Assets/Resources/TitleDe.template", "Guid": "title-de", "ResourcePath": "TitleDe"}])");
        m_Map = std::make_shared<PelkLocalization::LocalizedPrefabReference>();
        // The two lists match by position. Nothing in the resource map has the guid title-missing,
        // so Japanese serves as the language whose text cannot be loaded.
        m_Map->SetEntries({"en", "fr", "de", "ja"}, {"title-en", "title-fr", "title-de", "title-missing"});
        m_Material = Engine::Material::Create("Unlit/Transparent");
        Locale::SetCurrent(Locale("en"));
    }
    // The components part ends in a comma because the transform follows it; left empty, the JSON
    // stays valid. The position is off the origin so that a test can see it kept under the title.
    void Template(const std::string& name, const std::string& guid, bool withRenderer) {
        const std::string components = withRenderer ? R"("components": [{"type": "Engine.MeshRenderer"}],)" : "";
        Write("Resources/" + name + ".template", R"({"guid": ")" + guid + R"(", "root": {"id": 1, )" + components +
                                                     R"("transform": {"position": [0, 1, 0]}}})");
    }
    // A title text under a new object, enabled once its values are set (as a scene would give them).
    LocalizedTitleText* MakeTitle(float duration, bool withMaterial = true) {
        GameObject* object = GameObject::Create("Title");
        object->SetActive(false);
        auto* title = object->AddComponent<LocalizedTitleText>();
        title->SetLocalizedTitleMap(m_Map);
        if (withMaterial) title->SetMaterial(m_Material);
        title->SetColorProperty("_Color");
        title->SetFade(kStart, kEnd, duration);
        object->SetActive(true);
        return title;
    }
    // Steps frames of `delta` until the title shows a text; false after 10 frames.
    bool StepUntilShown(LocalizedTitleText* title, double delta = FrameDelta) {
        // The loop stops on the very frame that shows the text, so a fade then stands at its first
        // step.
        for (int i = 0; i < 10 && !title->CurrentText(); ++i)
            StepWithDelta(delta);
        return title->CurrentText() != nullptr;
    }
    static Color ShownColor(const LocalizedTitleText* title) {
        return title->CurrentText()->GetComponent<Engine::MeshRenderer>()->PropertyBlock().GetColor("_Color");
    }

    std::shared_ptr<PelkLocalization::LocalizedPrefabReference> m_Map;
    Engine::Asset<Engine::Material> m_Material;
};

TEST_F(LocalizedTitleTextTest, FadeSetsTheEndColourOnItsTwentyFifthStepAtAnyFrameRate) {
    // The fade moves on 0.02 s per frame whatever the frame's length, so 0.5 s take 25 frames at
    // each of these rates.
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        LocalizedTitleText* title = MakeTitle(0.5f);
        EXPECT_TRUE(title->LoadingProcess().IsRunning());
        ASSERT_TRUE(StepUntilShown(title, 1.0 / fps)); // the frame of the fade's first step
        EXPECT_FALSE(title->LoadingProcess().IsValid());
        GameObject* text = title->CurrentText();
        EXPECT_EQ(text->Name(), "TitleEn");
        EXPECT_EQ(text->GetTransform()->Parent(), title->GetTransform());
        EXPECT_EQ(text->GetTransform()->LocalPosition(), Engine::Vector3(0, 1, 0));
        EXPECT_EQ(text->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), m_Material);
        // 0.02 / 0.5 = 0.04, so red has gone from 1 to 1 - 0.8 * 0.04 = 0.968 and alpha from 0 to
        // 0.04.
        EXPECT_EQ(ShownColor(title), Color::Lerp(kStart, kEnd, 0.04f)) << "one fixed step of 0.02 s into 0.5 s";

        // At 30 fps this frame lasts 23 / 30 = 0.77 s, longer than the whole fade, and still
        // counts as step 2 only.
        StepWithDelta(1.0 / fps * 23); // one long frame is still one step
        for (int step = 3; step <= 24; ++step)
            StepWithDelta(1.0 / fps);
        EXPECT_NE(title->GetTextColor(), kEnd) << "step 24";
        StepWithDelta(1.0 / fps);
        EXPECT_EQ(title->GetTextColor(), kEnd) << "step 25";
        EXPECT_EQ(ShownColor(title), kEnd);
        EXPECT_TRUE(title->FadingProcess().IsRunning());
        StepWithDelta(1.0 / fps);
        EXPECT_FALSE(title->FadingProcess().IsValid()) << "step 26 sees the end colour and ends";
        Engine::Object::DestroyImmediate(title->GetGameObject());
    }
}

TEST_F(LocalizedTitleTextTest, LocaleChangeMidFadeReplacesTheTextAndTheOldFadeNeverWrites) {
    LocalizedTitleText* title = MakeTitle(0.5f);
    ASSERT_TRUE(StepUntilShown(title));
    // Brings the English fade to about step 6, near 0.24 of the way, so a fade that starts over at
    // 0.04 can be told from one that went on.
    Step(5);
    // A Ref rather than a plain pointer, since it turns false when its object is destroyed.
    Engine::Ref<GameObject> english = title->CurrentText();
    Locale::SetCurrent(Locale("fr", {Language("fr")}));
    EXPECT_FALSE(english) << "destroyed at once";
    EXPECT_EQ(title->CurrentText(), nullptr);
    EXPECT_TRUE(title->LoadingProcess().IsRunning());
    EXPECT_TRUE(title->FadingProcess().IsRunning()) << "the old fade runs on until its text is seen gone";
    Step();
    // Steps no further if the frame above already showed the text, so the colour below is the
    // first step's either way.
    ASSERT_TRUE(StepUntilShown(title));
    EXPECT_EQ(title->CurrentText()->Name(), "TitleFr");
    EXPECT_TRUE(title->FadingProcess().IsRunning());
    EXPECT_EQ(ShownColor(title), Color::Lerp(kStart, kEnd, 0.04f)) << "a new fade from the start colour";
    EXPECT_EQ(title->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    // Disabled, it does not follow the locale; enabled again, it loads anew.
    title->SetEnabled(false);
    Locale::SetCurrent(Locale("en"));
    // A title still following the locale would have dropped the French text at once; the frames
    // also give a late load time to show.
    Step(3);
    EXPECT_EQ(title->CurrentText()->Name(), "TitleFr");
    title->SetEnabled(true);
    EXPECT_EQ(title->CurrentText(), nullptr);
    ASSERT_TRUE(StepUntilShown(title));
    EXPECT_EQ(title->CurrentText()->Name(), "TitleEn");
}

TEST_F(LocalizedTitleTextTest, TextsWithoutAFadeOrWithoutATitle) {
    // The field shown tells whether a text comes up within the ten frames, colored whether its
    // property block must hold the end colour. A text shown without colour must have no property
    // block at all.
    struct Case {
        const char* name;
        const char* language;
        float duration;
        bool material;
        bool shown;
        bool colored;
    };
    const Case cases[] = {
        {"zero duration: the end colour at once", "en", 0.0f, true, true, true},
        {"no material: shown without a fade", "en", 0.5f, false, true, false},
        {"no mesh renderer: shown without a fade", "de", 0.5f, true, true, false},
        {"no asset for the language: nothing shown", "ja", 0.5f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Locale::SetCurrent(Locale(c.language, {Language(c.language)}));
        LocalizedTitleText* title = MakeTitle(c.duration, c.material);
        EXPECT_EQ(StepUntilShown(title), c.shown);
        EXPECT_FALSE(title->FadingProcess().IsValid());
        EXPECT_FALSE(title->LoadingProcess().IsValid());
        if (c.colored) {
            EXPECT_EQ(ShownColor(title), kEnd);
        } else if (c.shown) {
            // The German text has no renderer to look at; the text without a material does have
            // one.
            if (auto* renderer = title->CurrentText()->GetComponent<Engine::MeshRenderer>()) {
                EXPECT_FALSE(renderer->HasPropertyBlock());
            }
        }
        Engine::Object::DestroyImmediate(title->GetGameObject());
    }
}

} // namespace
