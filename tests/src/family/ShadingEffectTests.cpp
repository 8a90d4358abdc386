/*
 * Checks components that colour, fade and scale objects, mostly by what they write into a
 * renderer's property block. Colour ramps turn a list of gradients into a texture, while the
 * Ulmatra gradient blends two colours out of a list of pairs by its progress. Fader and Scaler
 * each run a timer through a curve and drive a Fadable or a Scalable with the result; these two
 * are also tested alone by direct calls. The objects of Fader and Scaler stay inactive until their
 * values are set, so that they start with them.
 */
#include "EngineTest.h"

#include "src/family/dulvane/Gradient.h"
#include "src/family/ferrodin/Gradient.h"
#include "src/family/fotta/Gradient.h"
#include "src/family/gumbry/Gradient.h"
#include "src/family/ulmatra/Fadable.h"
#include "src/family/ulmatra/Fader.h"
#include "src/family/ulmatra/Gradient.h"
#include "src/family/ulmatra/Scalable.h"
#include "src/family/ulmatra/Scaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Color32.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

class ShadingEffectTest : public Support::EngineTest {
protected:
    static Engine::Gradient Ramp(const Color& from, const Color& to) {
        Engine::Gradient gradient;
        // Colour keys at 0 and 1, then alpha keys that hold 1 throughout, so the ramp's pixels are
        // expected with alpha 255.
        gradient.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
        return gradient;
    }
    static Color BlockColor(const Engine::Renderer* renderer, const char* name) {
        return renderer->PropertyBlock().GetColor(name);
    }
};

TEST_F(ShadingEffectTest, ColourRampsOfEveryAppBuildOneColumnPerGradient) {
    for (const char* name : {"Branding.Dulvane.Gradient", "Branding.Ferrodin.Gradient", "Branding.Fotta.Gradient",
                             "Gumbry.Project.Gradient"}) {
        SCOPED_TRACE(name);
        GameObject* object = GameObject::Create(name);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        auto* ramp = dynamic_cast<Family::ColorRampGradient*>(Engine::TypeRegistry::AddComponent(object, name));
        ASSERT_NE(ramp, nullptr);
        ramp->GradientColors() = {Ramp(Color::Red(), Color::Blue()), Ramp(Color::Black(), Color::White()),
                                  Ramp(Color::Green(), Color::Green())};
        Step();
        // A copy, not a reference, since it is compared below with the texture that replaces it.
        const Engine::Asset<Engine::Texture2D> first = ramp->ColorRamp();
        ASSERT_NE(first, nullptr);
        // One column per gradient and 128 rows from start to end: pixel (0, 127) is the blue end
        // of the first gradient, and (3, 0) further down is the white start of the fourth.
        EXPECT_EQ(first->Width(), 3);
        EXPECT_EQ(first->Height(), 128);
        EXPECT_EQ(Engine::Color32(first->GetPixel(0, 127)), Engine::Color32(0, 0, 255, 255));
        EXPECT_EQ(renderer->PropertyBlock().GetTexture("_MainTex"), first);

        // GradientColors() hands out the ramp's own list, so this changes it in place. The texture
        // is rebuilt within the hook's call below, with no frame stepped.
        ramp->GradientColors().push_back(Ramp(Color::White(), Color::Black()));
        ASSERT_TRUE(Engine::Type::Of(*ramp)->Invoke(*ramp, "OnValidate")) << "the editor's validation hook";
        EXPECT_NE(ramp->ColorRamp(), first) << "a new texture for the new size";
        EXPECT_EQ(ramp->ColorRamp()->Width(), 4);
        EXPECT_EQ(ramp->ColorRamp()->Height(), 128);
        EXPECT_EQ(Engine::Color32(ramp->ColorRamp()->GetPixel(3, 0)), Engine::Color32(255, 255, 255, 255));

        // Progress is held to at most 1 and reaches the property block in the same call.
        ramp->SetProgress(1.7f);
        EXPECT_EQ(ramp->Progress(), 1.0f);
        EXPECT_EQ(renderer->PropertyBlock().GetFloat("_Progress"), 1.0f);
    }
}

TEST_F(ShadingEffectTest, AnEmptyColourRampRunsFromBlackToWhite) {
    GameObject* object = GameObject::Create("Backdrop");
    object->AddComponent<Engine::MeshRenderer>();
    auto* ramp = object->AddComponent<Branding::Fotta::Gradient>();
    Step();
    // An empty list is filled with one default gradient, so there is a column to draw.
    ASSERT_EQ(ramp->GradientColors().size(), 1u);
    const auto& texture = ramp->ColorRamp();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 128);
    EXPECT_EQ(Engine::Color32(texture->GetPixel(0, 0)), Engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(Engine::Color32(texture->GetPixel(0, 127)), Engine::Color32(255, 255, 255, 255));
    for (int row = 1; row < 128; ++row)
        EXPECT_GE(texture->GetPixel(0, row).r, texture->GetPixel(0, row - 1).r) << row;
}

TEST_F(ShadingEffectTest, TwoColourBlendFollowsTheProgressAlongThePairs) {
    using Pair = Branding::Ulmatra::Gradient::Pair;
    // Six different colours, so that a blend of the wrong pairs, or top mixed up with bottom,
    // shows up.
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 0, 1), e(0, 1, 1, 1), f(1, 0, 1, 1);
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        float progress;
        Color top, bottom;
    };
    // The place along the list is progress * (pairs - 1). With three pairs 0.75 gives 1.5, half of
    // pair 1 and half of pair 2: top (0, 0.5, 1), bottom (1, 0.5, 0.5). At 1 it is 2.0, the last
    // pair, with no next one to blend into.
    const Case cases[] = {
        {"no pair", {}, 0.5f, Color::Black(), Color::White()},
        {"one pair", {{a, b}}, 0.9f, a, b},
        {"three pairs at 0.75: halfway between pairs 1 and 2",
         {{a, b}, {c, d}, {e, f}},
         0.75f,
         Color::Lerp(c, e, 0.5f),
         Color::Lerp(d, f, 0.5f)},
        {"three pairs at 0.5: exactly pair 1", {{a, b}, {c, d}, {e, f}}, 0.5f, c, d},
        {"three pairs at 1: the last pair", {{a, b}, {c, d}, {e, f}}, 1.0f, e, f},
        {"two pairs at 0: the first pair", {{a, b}, {c, d}}, 0.0f, a, b},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject* object = GameObject::Create("Backdrop");
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        auto* gradient = object->AddComponent<Branding::Ulmatra::Gradient>();
        EXPECT_EQ(gradient->Progress(), 0.5f);
        gradient->SetPairs(test.pairs);
        gradient->SetProgress(test.progress);
        Step();
        const Color top = BlockColor(renderer, "_TopColor");
        const Color bottom = BlockColor(renderer, "_BottomColor");
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(top[i], test.top[i], 1e-3f);
            EXPECT_NEAR(bottom[i], test.bottom[i], 1e-3f);
        }
    }

    // Without a renderer the gradient still limits its progress, and three frames must bring one
    // warning, not three.
    auto* bare = GameObject::Create("Bare")->AddComponent<Branding::Ulmatra::Gradient>();
    bare->SetProgress(3.0f);
    EXPECT_EQ(bare->Progress(), 1.0f);
    Step(3);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "no renderer"), 1u) << "said once";
}

TEST_F(ShadingEffectTest, FaderClockRisesAndFallsAlongTheCurve) {
    GameObject* object = GameObject::Create("Glow");
    GameObject* child = GameObject::Create("Mesh");
    child->GetTransform()->SetParent(object->GetTransform());
    auto* renderer = child->AddComponent<Engine::MeshRenderer>();
    auto material = Engine::Material::Create("Unlit/Transparent");
    // The alpha of 0.9 differs from each expected sample, so it would show if the fade did not
    // replace it.
    material->SetColor(Color(0.2f, 0.4f, 0.6f, 0.9f));
    renderer->SetSharedMaterial(material);
    child->AddComponent<Branding::Ulmatra::Fadable>();
    object->SetActive(false);
    auto* fader = object->AddComponent<Branding::Ulmatra::Fader>();
    fader->SetSpeed(1.0f);
    fader->SetOffset(0.5f);
    fader->SetRange({0.0f, 1.0f});
    // With a straight curve and a range of 0 to 1 the opacity equals the curve's input, so the
    // samples can be compared with it directly.
    fader->SetCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    object->SetActive(true);
    EXPECT_EQ(fader->Timer, 0.5f) << "starts at its offset";
    ASSERT_NE(fader->GetFadable(), nullptr) << "found below it";

    // Frames of 0.1 s: the curve's input is the timer bounced over 0..1.
    struct Sample {
        int frame;
        float input;
    };
    // The timer starts at 0.5 and gains 0.1 a frame: 0.6 at frame 1, 1.0 at frame 5, 1.5 at frame
    // 10, which bounces back to 0.5, and 2.0 at frame 15, which gives 0. From there the input
    // rises again.
    const Sample samples[] = {{1, 0.6f}, {5, 1.0f}, {10, 0.5f}, {15, 0.0f}, {16, 0.1f}, {20, 0.5f}};
    int frame = 0;
    for (const Sample& sample : samples) {
        while (frame < sample.frame) {
            StepWithDelta(0.1);
            ++frame;
        }
        const Color shown = BlockColor(renderer, "_Color");
        EXPECT_NEAR(shown.a, sample.input, 1e-4f) << "frame " << sample.frame;
        EXPECT_FLOAT_EQ(shown.r, 0.2f) << "the material's colour is kept";
        EXPECT_FLOAT_EQ(shown.b, 0.6f);
    }
    // Twenty frames add 2.0 to the offset; without wrapping the timer would stand at 2.5.
    EXPECT_LE(fader->Timer, 2.0f);
}

TEST_F(ShadingEffectTest, ScalerSwingsBetweenTheRangeAndTheScaledTop) {
    GameObject* object = GameObject::Create("Pulse");
    auto* scalable = object->AddComponent<Branding::Ulmatra::Scalable>();
    object->SetActive(false);
    auto* scaler = object->AddComponent<Branding::Ulmatra::Scaler>();
    scaler->SetRange({0.8f, 1.0f});
    // Acts on the top of the swing only: 1.0 * 1.2 = 1.2, while the bottom stays at 0.8 rather
    // than 0.96.
    scaler->SetMaxScale(1.2f);
    scaler->SetSpeed(1.0f);
    scaler->SetCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    object->SetActive(true);
    float lowest = 10.0f, highest = 0.0f;
    for (int i = 0; i < 80; ++i) {
        StepWithDelta(0.05);
        const float scale = scalable->Current().x;
        lowest = std::min(lowest, scale);
        highest = std::max(highest, scale);
        EXPECT_EQ(scalable->Current().y, scale);
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-3f);
    EXPECT_NEAR(highest, 1.2f, 1e-3f);
    EXPECT_EQ(object->GetTransform()->LocalScale().z, 0.0f) << "SetScale leaves z at 0";

    // Without its target the scaler does nothing.
    auto* alone = GameObject::Create("Alone")->AddComponent<Branding::Ulmatra::Scaler>();
    Step(2);
    EXPECT_EQ(alone->Timer, 0.0f);
}

TEST_F(ShadingEffectTest, ScalableSpringStepsOncePerCallAndSnapsOnlyForListeners) {
    auto* scalable = GameObject::Create("Spring")->AddComponent<Branding::Ulmatra::Scalable>();
    scalable->SetFeel({0.5f, 0.5f});
    scalable->Target = {2.0f, 2.0f};
    // The expected numbers fit this order: the pull adds (2 - 1) * 0.5 to the velocity, the
    // velocity moves the scale to 1 + 0.5 = 1.5, and then half of it is damped away, leaving 0.25.
    scalable->UpdateScalable();
    EXPECT_EQ(scalable->Current(), Vector2(1.5f, 1.5f));
    EXPECT_EQ(scalable->Velocity, Vector2(0.25f, 0.25f));
    EXPECT_EQ(scalable->GetTransform()->LocalScale().z, 1.0f);
    // No pull and full damping: the 0.25 left over still moves the scale to 1.75, then drops to 0.
    scalable->UpdateScalable(Branding::Ulmatra::Scalable::ScaleFeel(0.0f, 1.0f));
    EXPECT_EQ(scalable->Current(), Vector2(1.75f, 1.75f)) << "a given feel overrides the default";
    EXPECT_EQ(scalable->Velocity, Vector2(0.0f, 0.0f));
    scalable->AddImpulse({0.1f, 0.2f});
    EXPECT_EQ(scalable->Velocity, Vector2(0.1f, 0.2f));

    scalable->Velocity = {};
    // Close enough to 2 to count as arrived, yet a different float, so a snap can be seen.
    scalable->SetCurrent({2.0000002f, 2.0f});
    scalable->CheckTarget();
    EXPECT_NE(scalable->Current().x, 2.0f) << "nobody listens: no snap";
    int raised = 0;
    Vector2 reached;
    scalable->OnTargetScaleReached().Add([&](Branding::Ulmatra::Scalable*, Vector2 scale) {
        ++raised;
        reached = scale;
    });
    scalable->CheckTarget();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(reached.x, 2.0f);
    scalable->SetCurrent({1.5f, 2.0f});
    scalable->CheckTarget();
    EXPECT_EQ(raised, 1) << "both axes must arrive";
}

TEST_F(ShadingEffectTest, FadableWithoutAMeshRendererSaysSoOnce) {
    auto* fadable = GameObject::Create("Nothing")->AddComponent<Branding::Ulmatra::Fadable>();
    fadable->SetOpacity(0.5f);
    fadable->SetOpacity(0.25f);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "no mesh renderer"), 1u);

    GameObject* object = GameObject::Create("Plain");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    object->AddComponent<Branding::Ulmatra::Fadable>()->SetOpacity(0.3f);
    EXPECT_EQ(BlockColor(renderer, "_Color"), Color(1, 1, 1, 0.3f)) << "no material: white";
}

} // namespace
