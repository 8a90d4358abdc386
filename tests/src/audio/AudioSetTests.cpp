/*
 * Covers sounds built from elements, from a single element with its own players, through
 * collections that choose among several elements, to a set that finds sounds by object name. A
 * call on the set goes by name to an object and on to its collection or its element, and the
 * element starts a player and keeps it as a channel. Players made this way stay with their element
 * and are reused there, not returned to the manager's pool. Fades and clip endings need frames to
 * pass, so step counts follow from durations at 60 frames per second.
 */
#include "EngineTest.h"

#include "src/audio/AudioManager.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/Type.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

using Engine::Asset;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Ref;
using PelkAudio::AudioManager;
using PelkAudio::AudioPlayer;
using PelkAudio::AudioSet;
using PelkAudio::AudioSetElement;
using PelkAudio::AudioSetElementCollection;
using PelkAudio::AudioSetElementPlaybackMode;
using PelkAudio::AudioSetElementType;
using testing::ElementsAre;

namespace {

class AudioSetTest : public Support::EngineTest {
protected:
    static Asset<AudioClip> Clip(float seconds, const std::string& name = "clip") {
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f), 1, 48000);
    }
    // Adding a second element to the same object also brings a collection, so calling this twice
    // on one object changes how the object plays.
    static AudioSetElement* AddElement(GameObject* object, const Asset<AudioClip>& clip, int maxChannels = 1) {
        auto* element = object->AddComponent<AudioSetElement>();
        element->SetAudioClip(clip);
        element->SetMaxChannels(maxChannels);
        return element;
    }
    // An object with one element per clip; built inactive so that the collection sees all of them.
    static AudioSetElementCollection* Collection(const std::vector<Asset<AudioClip>>& clips,
                                                 AudioSetElementCollection::Modes mode, Engine::Transform* parent,
                                                 const std::string& name = "Sound") {
        auto* object = GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform()->SetParent(parent);
        for (const auto& clip : clips)
            AddElement(object, clip);
        object->SetActive(true);
        // The elements bring the collection along and this helper never adds one. With fewer than
        // two clips there is none, and the result is null.
        auto* collection = object->GetComponent<AudioSetElementCollection>();
        if (collection) collection->SetMode(mode);
        return collection;
    }
    // Gives "none" for a missing player as well as for a missing clip, so results can be compared
    // without null checks first.
    static std::string ClipName(AudioPlayer* player) {
        return player && player->Source()->Clip() ? player->Source()->Clip()->Name() : "none";
    }
};

// Up to MaxChannels players, made only when none is idle; at the limit the one started longest ago is
// restarted with the element's current settings. Players stay under the element and are never pooled.
TEST_F(AudioSetTest, MaxChannelsThreeOwnsThreePlayersAndRestartsTheOldest) {
    auto* object = GameObject::Create("Honk");
    AudioSetElement* element = AddElement(object, Clip(1, "first"), 3);
    // The clips last a second, so the three plays overlap and none of the players is idle when the
    // next one is asked for.
    AudioPlayer* p1 = element->Play();
    AudioPlayer* p2 = element->Play();
    AudioPlayer* p3 = element->Play();
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_EQ(std::set<AudioPlayer*>({p1, p2, p3}).size(), 3u);
    // The list runs in order of starting, oldest first. The front entry is the one restarted when
    // the limit is reached.
    EXPECT_THAT(element->AudioPlayers(), ElementsAre(p1, p2, p3));
    for (AudioPlayer* player : {p1, p2, p3}) {
        EXPECT_TRUE(player->DontPool());
        EXPECT_EQ(player->Transform()->Parent(), object->GetTransform());
        EXPECT_EQ(player->GetGameObject()->Name(), "Honk");
    }
    Step(5);
    // The settings change after all three players exist, so the restarted one shows whether they
    // are applied again on each play.
    element->SetAudioClip(Clip(1, "second"));
    element->SetVolume(0.5f);
    element->SetLoop(true);
    EXPECT_EQ(element->Play(), p1);
    EXPECT_EQ(ClipName(p1), "second");
    EXPECT_FLOAT_EQ(p1->Volume(), 0.5f);
    EXPECT_TRUE(p1->Source()->Loop());
    EXPECT_TRUE(p1->IsPlaying());
    // After five frames the old playback stood at about 0.083 s. A time below 0.02 s means it
    // began again from the start.
    EXPECT_LT(p1->Source()->Time(), 0.02f);
    // The restarted player moves to the end of the list, which makes p2 the next one to be taken.
    EXPECT_THAT(element->AudioPlayers(), ElementsAre(p2, p3, p1));

    // Seventy frames outlast the one-second clip. p2 has ended but stays under the element, while
    // p1 keeps playing because it was restarted as a loop.
    Step(70);
    EXPECT_EQ(p2->Transform()->Parent(), object->GetTransform());
    EXPECT_FALSE(p2->IsPlaying());
    EXPECT_TRUE(p1->IsPlaying());
}

TEST_F(AudioSetTest, FinishedPlayerIsReusedBelowTheLimit) {
    AudioSetElement* element = AddElement(GameObject::Create("Tick"), Clip(0.05f), 3);
    AudioPlayer* first = element->Play();
    Step(10);
    // The limit of three leaves room for a new player, but the idle one comes first, so the count
    // stays at one.
    EXPECT_EQ(element->Play(), first);
    EXPECT_EQ(element->AudioPlayers().size(), 1u);
}

TEST_F(AudioSetTest, MaxChannelsZeroOrBelowActsAsOne) {
    for (int channels : {0, -3}) {
        SCOPED_TRACE(channels);
        AudioSetElement* element = AddElement(GameObject::Create("Single"), Clip(1), channels);
        AudioPlayer* first = element->Play();
        Step(3);
        ASSERT_TRUE(first->IsPlaying());
        // With a single channel in use, the second play restarts the same player. A limit taken
        // literally as 0 or -3 would leave no channel at all.
        EXPECT_EQ(element->Play(), first);
        EXPECT_EQ(element->AudioPlayers().size(), 1u);
        EXPECT_TRUE(first->IsPlaying());
    }
}

TEST_F(AudioSetTest, DestroyedPlayerGivesUpItsChannel) {
    AudioSetElement* element = AddElement(GameObject::Create("Horn"), Clip(1), 1);
    AudioPlayer* first = element->Play();
    // The limit is one, so a destroyed player that still counted would block the channel. The size
    // check further down shows that its entry is dropped and not kept beside the new one.
    Engine::Object::Destroy(first->GetGameObject());
    Step();
    AudioPlayer* second = element->Play();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(element->AudioPlayers().size(), 1u);
}

// Where the clip, looping and volume of a play come from, with and without a template source.
TEST_F(AudioSetTest, PlaybackSettingsComeFromTheTemplateWhereAsked) {
    const Asset<AudioClip> own = Clip(1, "own");
    const Asset<AudioClip> templated = Clip(1, "template");
    auto* templateObject = GameObject::Create("Template");
    auto* source = templateObject->AddComponent<AudioSource>();
    // Keeps the template from starting by itself, so the check at the end that it is silent says
    // something about the plays.
    source->SetPlayOnAwake(false);
    source->SetClip(templated);
    source->SetLoop(true);
    source->SetVolume(0.3f);

    struct Case {
        const char* name;
        AudioSetElementType type;
        bool useSource; // all three UseSource flags
        bool withTemplate;
        const char* clip;
        bool loop;
        float volume;
    };
    // The template and the element differ in clip, looping and volume, so each result shows its
    // origin. The last row asks for source values without a source: no clip, no looping, and a
    // volume of 1 instead of the element's own 0.7.
    const Case cases[] = {
        {"clip type ignores the flags", AudioSetElementType::AudioClip, true, true, "own", false, 0.7f},
        {"source type without flags", AudioSetElementType::AudioSource, false, true, "own", false, 0.7f},
        {"source type with flags", AudioSetElementType::AudioSource, true, true, "template", true, 0.3f},
        {"flags without a template", AudioSetElementType::AudioSource, true, false, "none", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* element = AddElement(GameObject::Create("Element"), own);
        element->SetVolume(0.7f);
        element->SetType(c.type);
        element->SetUseSourceClip(c.useSource);
        element->SetUseSourceLoop(c.useSource);
        element->SetUseSourceVolume(c.useSource);
        if (c.withTemplate) element->SetAudioSource(source);
        EXPECT_EQ(element->PlaybackClip() ? element->PlaybackClip()->Name() : "none", c.clip);
        EXPECT_EQ(element->PlaybackMode() == AudioSetElementPlaybackMode::Loop, c.loop);
        EXPECT_FLOAT_EQ(element->PlaybackVolume(), c.volume);

        AudioPlayer* player = element->Play();
        // Without a clip Play returns null, and there is no player for the remaining checks to
        // look at.
        if (!element->PlaybackClip()) {
            EXPECT_EQ(player, nullptr);
            continue;
        }
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(ClipName(player), c.clip);
        EXPECT_EQ(player->Source()->Loop(), c.loop);
        EXPECT_FLOAT_EQ(player->Volume(), c.volume);
        // With a template each channel is a copy of the template's object.
        EXPECT_EQ(player->GetGameObject()->Name(), c.withTemplate ? "Template(Clone)" : "Element");
    }
    // Playing goes through the copies: the template itself gains no player and stays silent.
    EXPECT_EQ(templateObject->GetComponent<AudioPlayer>(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSetTest, FadeInRisesToTheVolumeAndFadeOutStopsThePlayers) {
    AudioSetElement* element = AddElement(GameObject::Create("Wind"), Clip(3), 2);
    element->SetVolume(0.8f);
    AudioPlayer* player = element->FadeIn(0.5f);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Volume(), 0);
    // Half a second is 30 frames. The fade ends at the element's volume of 0.8, not at full
    // volume.
    Step(30);
    EXPECT_FLOAT_EQ(player->Volume(), 0.8f);

    // A second player is started so that the fade out has to reach every channel, not just the one
    // that was faded in.
    AudioPlayer* other = element->Play();
    element->FadeOut(0.25f);
    // A quarter second is 15 frames: after 14 the sound is still playing, and the next step stops
    // both players.
    Step(14);
    EXPECT_TRUE(element->IsPlaying());
    Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_FALSE(element->IsPlaying());
    EXPECT_EQ(player->Transform()->Parent(), element->Transform());
}

TEST_F(AudioSetTest, ObjectWithSeveralElementsGetsACollection) {
    auto* single = GameObject::Create("Single");
    AddElement(single, Clip(1));
    EXPECT_EQ(single->GetComponent<AudioSetElementCollection>(), nullptr);

    auto* several = GameObject::Create("Several");
    AudioSetElement* a = AddElement(several, Clip(1));
    AudioSetElement* b = AddElement(several, Clip(1));
    auto* collection = several->GetComponent<AudioSetElementCollection>();
    ASSERT_NE(collection, nullptr);
    // The second element brings exactly one collection, and that collection also holds the element
    // added before it, in the order they were added.
    EXPECT_EQ(several->GetComponents<AudioSetElementCollection>().size(), 1u);
    ASSERT_EQ(collection->Elements().size(), 2u);
    EXPECT_EQ(collection->Elements()[0].Get(), a);
    EXPECT_EQ(collection->Elements()[1].Get(), b);
}

TEST_F(AudioSetTest, CycleModePlaysTheElementsInTurnFromTheNextIndex) {
    auto* collection =
        Collection({Clip(1, "e0"), Clip(1, "e1"), Clip(1, "e2")}, AudioSetElementCollection::Modes::Cycle, nullptr);
    ASSERT_NE(collection, nullptr);
    // The index names the element played last, so playing starts at the one after it: 2 + 1 wraps
    // round to 0 among three elements. Five plays then end on index 1.
    collection->SetElementIndex(2);
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i)
        played.push_back(ClipName(collection->Play()));
    EXPECT_THAT(played, ElementsAre("e0", "e1", "e2", "e0", "e1"));
    EXPECT_EQ(collection->ElementIndex(), 1);
}

TEST_F(AudioSetTest, RandomModes) {
    const std::vector<Asset<AudioClip>> clips = {Clip(1, "e0"), Clip(1, "e1"), Clip(1, "e2"), Clip(1, "e3")};

    // RandomOnEnable keeps the element drawn when the collection was enabled.
    auto* onEnable = Collection(clips, AudioSetElementCollection::Modes::RandomOnEnable, nullptr);
    std::set<std::string> enabledPlays;
    // Read before playing, to show that none of the ten plays moves away from the element already
    // drawn.
    const int index = onEnable->ElementIndex();
    for (int i = 0; i < 10; ++i)
        enabledPlays.insert(ClipName(onEnable->Play()));
    EXPECT_THAT(enabledPlays, ElementsAre("e" + std::to_string(index)));
    std::set<int> drawn;
    // Each round of disabling and enabling draws again. If the draws are even, 20 equal results
    // out of four elements have a chance of 1 in 4 to the 19th power, so the check for more than
    // one value is practically stable.
    for (int i = 0; i < 20; ++i) {
        onEnable->SetEnabled(false);
        onEnable->SetEnabled(true);
        drawn.insert(onEnable->ElementIndex());
    }
    EXPECT_GT(drawn.size(), 1u);
    // The set is sorted, so its first and last values are the smallest and largest index drawn,
    // and both must fit four elements.
    EXPECT_GE(*drawn.begin(), 0);
    EXPECT_LE(*drawn.rbegin(), 3);

    // RandomOnPlay draws on every play.
    auto* onPlay = Collection(clips, AudioSetElementCollection::Modes::RandomOnPlay, nullptr, "Other");
    std::set<std::string> playPlays;
    for (int i = 0; i < 20; ++i) {
        const std::string name = ClipName(onPlay->Play());
        // Play draws first and then plays, so the index read afterwards belongs to the clip just
        // heard.
        EXPECT_EQ(name, "e" + std::to_string(onPlay->ElementIndex()));
        playPlays.insert(name);
    }
    EXPECT_GT(playPlays.size(), 1u);
}

TEST_F(AudioSetTest, CollectionFadeOutTouchesTheCurrentElementAndStopTouchesAll) {
    auto* collection = Collection({Clip(3, "e0"), Clip(3, "e1")}, AudioSetElementCollection::Modes::Cycle, nullptr);
    // Two plays in cycle mode start both elements, and the current one is whichever was played
    // last.
    collection->Play();
    collection->Play();
    const auto& elements = collection->Elements();
    AudioSetElement* current = collection->CurrentElement();
    // Found by comparison, so the test does not depend on the index at which the cycle began.
    AudioSetElement* other = elements[0].Get() == current ? elements[1].Get() : elements[0].Get();
    ASSERT_TRUE(current->IsPlaying() && other->IsPlaying());

    collection->FadeOut(0.1f);
    // The fade takes six frames. The three-second clips are far from their end, so the current
    // element can only have been stopped by the fade.
    Step(10);
    EXPECT_FALSE(current->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    // One playing element is enough for the collection to count as playing.
    EXPECT_TRUE(collection->IsPlaying());
    collection->Stop();
    EXPECT_FALSE(collection->IsPlaying());
}

TEST_F(AudioSetTest, CollectionWithoutElementsPlaysNothing) {
    // Added directly, since a collection that arrives by itself already has elements. Calls that
    // return something give null here, and the others have no effect.
    auto* collection = GameObject::Create("Empty")->AddComponent<AudioSetElementCollection>();
    for (auto mode : {AudioSetElementCollection::Modes::Cycle, AudioSetElementCollection::Modes::RandomOnEnable,
                      AudioSetElementCollection::Modes::RandomOnPlay}) {
        collection->SetMode(mode);
        EXPECT_EQ(collection->Play(), nullptr);
        EXPECT_EQ(collection->FadeIn(1), nullptr);
        EXPECT_EQ(collection->CurrentElement(), nullptr);
    }
    collection->FadeOut(1);
    collection->Stop();
    EXPECT_FALSE(collection->IsPlaying());
}

// Names are gathered once from the active objects, depth first; the first object of a name wins.
TEST_F(AudioSetTest, NameMapFirstWinsAndIsGatheredOnce) {
    auto* root = GameObject::Create("Set");
    auto* set = root->AddComponent<AudioSet>();
    auto* group = GameObject::Create("Group");
    // The group is parented before the second "Beep", so a depth-first walk reaches the nested one
    // first. A walk level by level would find the other.
    group->GetTransform()->SetParent(root->GetTransform());
    auto* nested = GameObject::Create("Beep");
    nested->GetTransform()->SetParent(group->GetTransform());
    AddElement(nested, Clip(1, "nested"));
    auto* top = GameObject::Create("Beep");
    top->GetTransform()->SetParent(root->GetTransform());
    AddElement(top, Clip(1, "top"));
    auto* off = GameObject::Create("Off");
    off->GetTransform()->SetParent(root->GetTransform());
    AddElement(off, Clip(1));
    off->SetActive(false);
    // An object without an element is not a sound, so neither this name nor "Group" enters the
    // map.
    GameObject::Create("Plain")->GetTransform()->SetParent(root->GetTransform());
    Collection({Clip(1, "c0"), Clip(1, "c1")}, AudioSetElementCollection::Modes::Cycle, root->GetTransform(), "Chirp");

    std::vector<std::string> names;
    // The first request gathers the names, so it has to come after the hierarchy is built and
    // before the changes below, which must go unnoticed.
    for (const auto& [name, transform] : set->TransformsByName())
        names.push_back(name);
    EXPECT_THAT(names, ElementsAre("Beep", "Chirp"));
    EXPECT_EQ(set->TransformByName("Beep"), nested->GetTransform());

    off->SetActive(true);
    auto* late = GameObject::Create("Late");
    late->GetTransform()->SetParent(root->GetTransform());
    AddElement(late, Clip(1));
    // Each name is unknown for its own reason: inactive when names were gathered, added
    // afterwards, no element, and no such object. Unknown names give null or false, and Stop and
    // FadeOut accept them without effect.
    for (const char* unknown : {"Off", "Late", "Plain", "Nobody"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(set->Play(unknown), nullptr);
        EXPECT_EQ(set->FadeIn(unknown, 1), nullptr);
        EXPECT_FALSE(set->IsPlaying(unknown));
        set->Stop(unknown);
        set->FadeOut(unknown, 1);
    }

    EXPECT_EQ(ClipName(set->Play("Beep")), "nested");
    EXPECT_TRUE(set->IsPlaying("Beep"));
    set->Stop("Beep");
    EXPECT_FALSE(set->IsPlaying("Beep"));

    // A sound with a collection goes through it: the cycle moves on with each play.
    EXPECT_NE(ClipName(set->Play("Chirp")), ClipName(set->Play("Chirp")));
    EXPECT_TRUE(set->IsPlaying("Chirp"));
    set->Stop("Chirp");
    EXPECT_FALSE(set->IsPlaying("Chirp"));
    AudioPlayer* faded = set->FadeIn("Beep", 0.1f);
    ASSERT_NE(faded, nullptr);
    EXPECT_FLOAT_EQ(faded->Volume(), 0);
    // A tenth of a second is six frames, so the fade in is over before the fade out begins, and
    // that one ends within its own six.
    Step(6);
    set->FadeOut("Beep", 0.1f);
    Step(6);
    EXPECT_FALSE(set->IsPlaying("Beep"));
}

TEST_F(AudioSetTest, AfterQuitElementsPlayNothing) {
    // The element is made before Quit, so what is tested is an existing sound outliving the
    // manager. Both ways of starting it must give null and not fail.
    AudioSetElement* element = AddElement(GameObject::Create("Late"), Clip(1));
    GetRuntime().Quit();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_EQ(element->Play(), nullptr);
    EXPECT_EQ(element->FadeIn(1), nullptr);
}

TEST_F(AudioSetTest, AudioSetElementAuthoringDefaults) {
    const Engine::Type* type = Engine::Type::Find("PelkAudio.AudioSetElement");
    ASSERT_NE(type, nullptr);
    // The object comes from the type's registration and not from AddComponent, so the values
    // checked are the authoring defaults. It is owned by this variable, and the cast pointer below
    // is valid only as long as it lives.
    auto object = type->CreateWithAuthoringDefaults();
    auto* element = dynamic_cast<PelkAudio::AudioSetElement*>(object.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->MaxChannels(), 1);
    EXPECT_FLOAT_EQ(element->Volume(), 1);
    EXPECT_FALSE(element->UseSourceVolume());
    EXPECT_FALSE(element->Loop());
    EXPECT_EQ(element->Type(), PelkAudio::AudioSetElementType::AudioClip);
}

} // namespace
