/*
 * Checks the life of a bullet from spawn to end: what it hits on its way, when it returns to its
 * pool, and how it ends without one. The fixture hands an inactive template to a pool, and the
 * tests spawn from there and step the engine frame by frame. The times are absolute engine
 * seconds, so the stages of a test build on the clock left by the ones before. A life lasts 1.5 s
 * unless it is set otherwise.
 */
#include "EngineTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/Bullet.h"
#include "src/game/flying/IShootable.h"
#include "src/utils/GameObjectPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Aerivo::Flying::Bullet;
using Engine::GameObject;

// A target that counts the bullets that hit it.
class Shootable : public Engine::Behaviour, public Aerivo::Flying::IShootable {
public:
    // Repeats are kept, so a second report of the same bullet makes the list longer and fails the
    // comparison with a one-element list.
    std::vector<Bullet*> hits;
    Engine::Transform* Transform() override { return GetTransform(); }
    void OnShotHit(Bullet* bullet) override { hits.push_back(bullet); }
};

// A pool of bullets (trigger box, dynamic body without gravity, a "Fire" sound) under an inactive template holder.
class BulletTest : public Support::EngineTest {
public:
    PelkUtils::GameObjectPool* Pool(int size) {
        GameObject* templates = GameObject::Create("Templates");
        // Below an inactive holder the prefab stays inactive while its components are added, so
        // the template itself neither collides nor flies.
        templates->SetActive(false);
        GameObject* prefab = GameObject::Create("Bullet");
        prefab->GetTransform()->SetParent(templates->GetTransform(), false);
        prefab->AddComponent<Bullet>();
        prefab->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        auto* box = prefab->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetIsTrigger(true);
        prefab->AddComponent<PelkAudio::AudioSet>();
        GameObject* fire = GameObject::Create(Bullet::SoundFire);
        fire->GetTransform()->SetParent(prefab->GetTransform(), false);
        fire->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
            Engine::AudioClip::Create("pop", std::vector<float>(4800, 0.1f), 1, 48000));
        return PelkUtils::GameObjectPool::Create(prefab, size, GameObject::Create("Plane")->GetTransform());
    }
    Bullet* Fire(PelkUtils::GameObjectPool* pool, Engine::Vector3 at = {}) {
        GameObject* object = pool->Spawn(at);
        return object ? object->GetComponent<Bullet>() : nullptr;
    }
    static bool InPool(PelkUtils::GameObjectPool* pool, Bullet* bullet) {
        return bullet->GetTransform()->Parent() == pool->InactivePool();
    }
    // Takes a point on the engine clock, not a duration. It steps whole frames, so it can stop
    // slightly past the mark, and it does nothing once the mark is reached.
    void StepTo(float seconds) {
        while (Engine::Time::Time() < seconds)
            Step();
    }
};

TEST_F(BulletTest, ABulletFliesThroughAndHitsEveryShootableOnItsWay) {
    PelkUtils::GameObjectPool* pool = Pool(2);
    std::vector<Shootable*> targets;
    for (float x : {2.0f, 4.0f}) {
        GameObject* object = GameObject::Create("Target");
        object->GetTransform()->SetPosition({x, 0, 0});
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        targets.push_back(object->AddComponent<Shootable>());
    }
    // This box has no Shootable and fills x 2.75 to 3.25, between the targets, so the bullet must
    // cross it to reach the second one.
    GameObject* plain = GameObject::Create("Cloud");
    plain->GetTransform()->SetPosition({3, 0, 0});
    plain->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});

    Bullet* bullet = Fire(pool);
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->Audio()->IsPlaying(Bullet::SoundFire));
    bullet->GetComponent<Engine::Rigidbody2D>()->SetVelocity({10, 0});
    // At 10 units a second, 0.8 s brings the bullet to about x 8, past the far target's edge at
    // 4.5 and well within its life.
    StepTo(0.8f);
    for (Shootable* target : targets)
        EXPECT_EQ(target->hits, std::vector<Bullet*>{bullet}) << "hit once, at the contact's start";
    EXPECT_GT(bullet->GetTransform()->Position().x, 5.0f) << "it flew on";
}

TEST_F(BulletTest, DestroyEndsTheBulletAtOnceAndItsOldEndNeverCutsANewLifeShort) {
    PelkUtils::GameObjectPool* pool = Pool(1);
    Bullet* bullet = Fire(pool);
    StepTo(0.5f);
    bullet->Destroy();
    EXPECT_TRUE(InPool(pool, bullet));
    StepTo(1.0f);
    ASSERT_EQ(Fire(pool), bullet);
    // The second life runs from 1.0 s to 2.5 s, so at 1.7 s only a leftover end from the first
    // could have pooled the bullet.
    StepTo(1.7f);
    EXPECT_FALSE(InPool(pool, bullet)) << "the first life's end at 1.5 s was cancelled";
    StepTo(2.55f);
    EXPECT_TRUE(InPool(pool, bullet));

    // A pool of one that runs short hands the live bullet out again: it lives a full life from then.
    StepTo(3.0f);
    ASSERT_EQ(Fire(pool), bullet);
    StepTo(4.0f);
    ASSERT_EQ(Fire(pool), bullet);
    // Lives begun at 3 s and 4 s would end at 4.5 s and 5.5 s, and 4.6 s tells them apart.
    StepTo(4.6f);
    EXPECT_FALSE(InPool(pool, bullet)) << "the end scheduled at 3 s no longer fires";
    StepTo(5.55f);
    EXPECT_TRUE(InPool(pool, bullet));
}

TEST_F(BulletTest, ABulletWithoutAPoolIsDestroyedWhenItsLifeEnds) {
    GameObject* object = GameObject::Create("Ammo");
    object->SetActive(false);
    auto* bullet = object->AddComponent<Bullet>();
    // Set while the object is inactive, so the shorter life is in place before the bullet becomes
    // active.
    bullet->SetLifeTime(0.5f);
    object->SetActive(true);
    EXPECT_EQ(bullet->Audio(), nullptr) << "silent";
    StepTo(0.45f);
    EXPECT_NE(GameObject::Find("Ammo"), nullptr);
    StepTo(0.6f);
    EXPECT_EQ(GameObject::Find("Ammo"), nullptr);
}

} // namespace
