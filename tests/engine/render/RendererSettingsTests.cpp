/*
 * Checks that a renderer's lighting settings start at known defaults and are carried over when its
 * object is instantiated, for a mesh renderer and a sprite renderer alike. Nothing is rendered.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

using RendererSettingsTest = RenderFixture;

// The lighting settings change no pixel here, but code sets them (a ribbon that neither casts nor receives shadows)
// and reads them back, on the copies too.
TEST_F(RendererSettingsTest, LightingSettingsSurviveInstantiate) {
    MeshRenderer* quad = Quad(Color::Red(), {0, 0, 0});
    EXPECT_EQ(quad->ShadowCasting(), ShadowCastingMode::On);
    EXPECT_TRUE(quad->ReceiveShadows());
    EXPECT_EQ(quad->ReflectionProbes(), ReflectionProbeUsage::BlendProbes);
    EXPECT_EQ(quad->LightProbes(), LightProbeUsage::BlendProbes);
    EXPECT_EQ(quad->MotionVectors(), MotionVectorGenerationMode::Object);
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    // The casts give both pointers one type, which the braced list needs.
    for (Renderer* renderer : {static_cast<Renderer*>(quad), static_cast<Renderer*>(sprite)}) {
        // Each value differs from the defaults checked above, so a copy that fell back to those
        // would fail.
        renderer->SetShadowCasting(ShadowCastingMode::Off);
        renderer->SetReceiveShadows(false);
        renderer->SetReflectionProbes(ReflectionProbeUsage::Off);
        renderer->SetLightProbes(LightProbeUsage::Off);
        renderer->SetMotionVectors(MotionVectorGenerationMode::ForceNoMotion);
        // Asking for the base type finds either kind of renderer on the copy.
        const Renderer* copy = Object::Instantiate(renderer->GetGameObject())->GetComponent<Renderer>();
        // Stops the test here, before a null copy is used below.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ShadowCasting(), ShadowCastingMode::Off);
        EXPECT_FALSE(copy->ReceiveShadows());
        EXPECT_EQ(copy->ReflectionProbes(), ReflectionProbeUsage::Off);
        EXPECT_EQ(copy->LightProbes(), LightProbeUsage::Off);
        EXPECT_EQ(copy->MotionVectors(), MotionVectorGenerationMode::ForceNoMotion);
    }
}

} // namespace
