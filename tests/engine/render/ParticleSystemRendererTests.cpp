#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Color;
using Engine::Color32;

class ParticleSystemRendererTest : public RenderFixture {
protected:
    // A world-space system that emits nothing by itself, holding the given particles.
    static Engine::ParticleSystem* Particles(std::vector<Engine::Particle> particles, Engine::Vector3 at = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Particles");
        object->GetTransform()->SetPosition(at);
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        system->Main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->Emission().enabled = false;
        object->AddComponent<Engine::ParticleSystemRenderer>();
        for (Engine::Particle& p : particles)
            p.remainingLifetime = p.startLifetime = 100.0f;
        system->SetParticles(particles);
        return system;
    }
    static Engine::Particle At(Engine::Vector3 position, float size, Color color) {
        Engine::Particle p;
        p.position = position;
        p.startSize = size;
        p.startColor = color;
        return p;
    }
};

TEST_F(ParticleSystemRendererTest, ParticlesDrawAsQuadsOfTheirSizeAndColour) {
    MakeCamera(true);
    // A particle broken by a caller (not a number) is left out of the box and the drawing.
    Engine::ParticleSystem* system =
        Particles({At({-2, 0, 0}, 1.0f, Color::Red()), At({NAN, 0, 0}, 1.0f, Color::Blue()),
                   At({2, 1, 0}, 2.0f, Color::Green())});
    const Engine::Bounds box = system->GetComponent<Engine::ParticleSystemRenderer>()->GetBounds();
    EXPECT_NEAR(box.Min().x, -2.0f - 0.7071f * 1.0f, 1e-3f);
    EXPECT_NEAR(box.Max().y, 1.0f + 0.7071f * 2.0f, 1e-3f);
    Render();
    // 10 pixels per unit, origin at (50, 50): the red quad covers x 25..34, y 45..54.
    EXPECT_EQ(Pixel(30, 50), Red);
    EXPECT_EQ(Pixel(26, 46), Red);
    EXPECT_EQ(Pixel(36, 50), Black);
    EXPECT_EQ(Pixel(70, 60), Green);
    EXPECT_EQ(Pixel(61, 51), Green);
    EXPECT_EQ(Pixel(70, 72), Black);
    EXPECT_EQ(Pixel(50, 50), Black);

    // The renderer's property block tints them; a moved particle is drawn where it went.
    Engine::MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 0, 1, 1));
    system->GetComponent<Engine::ParticleSystemRenderer>()->SetPropertyBlock(block);
    std::vector<Engine::Particle> particles;
    system->GetParticles(particles);
    ASSERT_EQ(particles.size(), 3u);
    particles[0] = At({0, -3, 0}, 1.0f, Color::White());
    particles[0].remainingLifetime = particles[0].startLifetime = 100.0f;
    system->SetParticles(particles, 1);
    Render();
    EXPECT_EQ(Pixel(50, 20), Blue);
    EXPECT_EQ(Pixel(30, 50), Black);
    EXPECT_EQ(Pixel(70, 60), Black);

    // The material's _TintColor counts twice: a quarter grey halves the white particle.
    auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>();
    renderer->SetPropertyBlock(Engine::MaterialPropertyBlock());
    auto material = Engine::Material::Create();
    material->SetColor("_TintColor", Color(0.25f, 0.25f, 0.25f, 0.5f));
    renderer->SetSharedMaterial(material);
    Render();
    const Color32 tinted = Pixel(50, 20);
    EXPECT_NEAR(tinted.r, 128, 1);
    EXPECT_NEAR(tinted.g, 128, 1);
    EXPECT_NEAR(tinted.b, 128, 1);
}

// Particles sort among meshes by the depth of their box: in front of a farther quad, behind a nearer one.
TEST_F(ParticleSystemRendererTest, ParticlesSortAmongMeshesByDepth) {
    MakeCamera(true);
    Quad(Color::Blue(), {0, 0, 5}, 8.0f);
    Particles({At({-1, 0, 0}, 2.0f, Color::Red()), At({1, 0, 0}, 2.0f, Color::Red())});
    Quad(Color::Green(), {1, 0, -2}, 1.0f);
    Render();
    EXPECT_EQ(Pixel(40, 50), Red);   // over the far blue quad
    EXPECT_EQ(Pixel(60, 50), Green); // under the near green one
    EXPECT_EQ(Pixel(52, 58), Red);
    EXPECT_EQ(Pixel(80, 50), Blue);
}

// A system that emits draws in every camera's render, on-demand renders into a texture included, and is
// culled when its particles leave the view.
TEST_F(ParticleSystemRendererTest, EmittedParticlesDrawInEveryRenderAndAreCulledOutsideTheView) {
    Engine::Camera* camera = MakeCamera(true);
    Engine::GameObject* object = Engine::GameObject::Create("Puff");
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    system->Main().startSpeed = 0.0f;
    system->Main().startSize = 1.0f;
    system->Main().startColor = Color::Red();
    system->Shape().enabled = false;
    system->Emission().rateOverTime = 0.0f;
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    system->Emit(1);
    Render();
    EXPECT_EQ(Pixel(50, 50), Red);
    EXPECT_TRUE(renderer->IsVisible());

    auto target = Engine::RenderTexture::Create(Size, Size);
    Engine::GameObject* photoObject = Engine::GameObject::Create("Photo");
    photoObject->GetTransform()->SetPosition({0, 0, -10});
    auto* photo = photoObject->AddComponent<Engine::Camera>();
    photo->SetOrthographic(true);
    photo->SetEnabled(false);
    photo->SetTargetTexture(target);
    photo->Render();
    Engine::RenderSubsystem::Current().PushActiveTarget(target.get());
    std::vector<Color32> pixels;
    ASSERT_TRUE(Engine::RenderSubsystem::Current().ReadActiveTarget(50, 50, 1, 1, pixels));
    Engine::RenderSubsystem::Current().PopActiveTarget();
    EXPECT_EQ(pixels[0], Red);

    object->GetTransform()->SetPosition({50, 0, 0}); // local space: the particle goes along
    camera->SetBackgroundColor(Color::Black());
    Render();
    Render();
    EXPECT_EQ(Pixel(50, 50), Black);
    EXPECT_FALSE(renderer->IsVisible());
}

} // namespace
