/*
 * Checks the data behind mesh animations without drawing anything: the grid of frames and layers,
 * the version and bundle path, marker tracks, the array helpers and collections looked up by name.
 * Most tests build their data in memory, with MakeAnimation for the grid. The collection test
 * writes settings files and loads them through AssetDatabase, because it is loading that drops
 * duplicates and empty entries. The wall clock is shared state, which the version test sets and
 * puts back.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/mesh/ArrayUtil.h"
#include "src/mesh/MarkerAnimation.h"
#include "src/mesh/MeshAnimationCollection.h"

#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"
#include "engine/data/AssetDatabase.h"

#include <chrono>
#include <filesystem>
#include <fstream>

using MeshTest::MakeAnimation;
using PelkMesh::MarkerAnimationFrame;
using PelkMesh::MeshAnimation;
using PelkMesh::Internal::ArrayUtil;

namespace {

class MeshAnimationTest : public Support::EngineTest {};

TEST_F(MeshAnimationTest, LookupsOutsideTheGridGiveNone) {
    // Two frames, three layers, 10 frames per second, hence a duration of 2 / 10 = 0.2 seconds.
    // Each mesh is named after its place, so f1l2 is frame 1, layer 2.
    auto animation = MakeAnimation(2, 3, 10);
    EXPECT_EQ(animation->GetFrame(-1), nullptr);
    EXPECT_EQ(animation->GetFrame(2), nullptr);
    EXPECT_NE(animation->GetFrame(1), nullptr);
    EXPECT_EQ(animation->GetLayer(3), nullptr);
    EXPECT_EQ(animation->GetMesh(0, 5), nullptr);
    EXPECT_EQ(animation->GetMesh(0, -1), nullptr);
    EXPECT_EQ(animation->GetMesh(1, 2)->Name(), "f1l2");
    // The same mesh reached through its layer. GetMesh on an animation takes the frame first and
    // then the layer, while here the layer comes first.
    EXPECT_EQ(animation->GetLayer(2)->GetMesh(1)->Name(), "f1l2");
    EXPECT_EQ(animation->GetLayer(2)->GetMesh(2), nullptr);
    // The static form accepts a missing animation, so callers need no check of their own.
    EXPECT_EQ(MeshAnimation::GetMesh(nullptr, 0, 0), nullptr);
    EXPECT_FLOAT_EQ(animation->Duration(), 0.2f);

    MeshAnimation empty;
    EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
    empty.SetFramesPerSecond(0); // mended: no division by zero
    empty.SetPixelsPerMeter(0);
    EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(empty.MetersPerPixel(), 0.0f);
    empty.SetPixelsPerMeter(50);
    EXPECT_FLOAT_EQ(empty.MetersPerPixel(), 0.02f);
}

TEST_F(MeshAnimationTest, AssetBundlePathIsWriteOnceAndOnlyBeforeItIsRead) {
    MeshAnimation readFirst;
    // Reading locks the path even though it is still empty, so whoever has seen a value can rely
    // on it not changing.
    EXPECT_EQ(readFirst.AssetBundlePath(), "");
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
    try {
        readFirst.SetAssetBundlePath("a/b");
        FAIL() << "no exception";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "AssetBundlePath is locked.");
    }
    MeshAnimation writeTwice;
    writeTwice.SetAssetBundlePath("first");
    EXPECT_THROW(writeTwice.SetAssetBundlePath("second"), Engine::InvalidOperationException);
    // The refused second write leaves the first value in place.
    EXPECT_EQ(writeTwice.AssetBundlePath(), "first");
}

TEST_F(MeshAnimationTest, AnotherFramesArrayClearsTheVersionTheSameOneKeepsIt) {
    auto animation = MakeAnimation(2, 1, 10);
    // Handing back the animation's own array counts as no change, so the version survives.
    animation->SetFrames(animation->Frames());
    EXPECT_EQ(animation->Version(), "Walk_v1");
    animation->SetLayers(animation->Layers());
    EXPECT_EQ(animation->Version(), "Walk_v1");
    // The copy has equal content but is another array, and that alone clears the version. Code
    // that takes the frames by value and sets them again therefore loses it.
    const std::vector<PelkMesh::MeshAnimationFrame> copy = animation->Frames();
    animation->SetFrames(copy);
    EXPECT_FALSE(animation->Version().has_value());

    // ResetVersion: name, layers, frames and local milliseconds since 1 January of year 1.
    Engine::WallClock::Set(std::chrono::system_clock::from_time_t(0));
    animation->ResetVersion();
    ASSERT_TRUE(animation->Version().has_value());
    // The name, one layer and two frames: layers come before frames here, the reverse of
    // MakeAnimation's arguments.
    const std::string prefix = "Walk_1_2_";
    ASSERT_EQ(animation->Version()->rfind(prefix, 0), 0u) << *animation->Version();
    const std::string stamp = animation->Version()->substr(prefix.size());
    // Checked before std::stoll, which would stop quietly at the first character that is no digit
    // and throw if there were none at all.
    ASSERT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
    // 719162 days of 86400000 ms each make 62135596800000.
    const long long utcEpoch = 719162LL * 86400000LL; // 1970-01-01 in those units
    // The stamp is in local time, so it may be off from UTC by the machine's time zone. The 14
    // hours cover the largest offset in use.
    EXPECT_NEAR(static_cast<double>(std::stoll(stamp)), static_cast<double>(utcEpoch), 14.0 * 3600000.0);
    // The clock would otherwise stay at 1970 for whatever runs next in this process.
    Engine::WallClock::Reset();
}

TEST_F(MeshAnimationTest, ArrayUtilComparesByIdentityOrElementAndKeepsTheSameArrayWhenNothingDrops) {
    std::vector<int> a, b;
    // Two separate empty arrays are equal, but an empty array and a null one are not.
    EXPECT_TRUE(ArrayUtil::Equal(&a, &b));
    EXPECT_FALSE(ArrayUtil::Equal<int>(&a, nullptr));
    EXPECT_TRUE(ArrayUtil::Equal<int>(nullptr, nullptr));
    EXPECT_FALSE(ArrayUtil::Equal(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ArrayUtil::Equal(std::vector<int>{1, 2}, std::vector<int>{2, 1}));

    auto meshA = Engine::Mesh::Create({}, {});
    auto meshB = Engine::Mesh::Create({}, {});
    using Meshes = std::vector<Engine::Asset<Engine::Mesh>>;
    EXPECT_TRUE(ArrayUtil::Equal(Meshes{meshA, meshB}, Meshes{meshA, meshB}));
    // Meshes compare by identity: both are empty, yet the newly created one is a different mesh.
    EXPECT_FALSE(ArrayUtil::Equal(Meshes{meshA}, Meshes{Engine::Mesh::Create({}, {})}));

    auto distinct = std::make_shared<Meshes>(Meshes{meshA, meshB});
    // With nothing to drop, the very same shared array comes back and not a copy, so a caller can
    // compare pointers to see whether anything changed.
    EXPECT_EQ(ArrayUtil::Unique(distinct), distinct);
    EXPECT_EQ(ArrayUtil::Unique(std::shared_ptr<Meshes>()), nullptr);
    auto repeated = std::make_shared<Meshes>(Meshes{meshB, nullptr, meshA, meshB, nullptr});
    // The first occurrence keeps its place, and null counts as a value here: one of the two nulls
    // stays. UniqueAndNotNull drops both.
    EXPECT_EQ(*ArrayUtil::Unique(repeated), (Meshes{meshB, nullptr, meshA}));
    EXPECT_EQ(*ArrayUtil::UniqueAndNotNull(repeated), (Meshes{meshB, meshA}));

    MarkerAnimationFrame pose{true, {1, 2}, 30, {1, 1}, {0, 0}};
    EXPECT_TRUE(ArrayUtil::Equal(std::vector<MarkerAnimationFrame>{pose}, std::vector<MarkerAnimationFrame>{pose}));
}

TEST_F(MeshAnimationTest, MarkerFramesMirrorOnASkewOfAbout180Degrees) {
    struct Case {
        Engine::Vector2 skew;
        bool flipped;
    };
    // An axis is mirrored when its skew is less than 90 degrees away from 180, counted around the
    // circle. So 269 mirrors (89 away), -170 does too (the same as 190), but 90 and 300 do not.
    // Mirroring both axes cancels out, which is why 135, 135 is not flipped.
    const Case cases[] = {{{0, 0}, false},     {{180, 0}, true},  {{0, 180}, true},  {{90, 0}, false},
                          {{135, 135}, false}, {{-170, 0}, true}, {{300, 0}, false}, {{0, 269}, true}};
    for (const Case& c : cases) {
        MarkerAnimationFrame frame{true, {0, 0}, 25, {1, 1}, c.skew};
        EXPECT_EQ(frame.IsFlipped(), c.flipped) << c.skew.x << ", " << c.skew.y;
        // A flipped frame turns 180 degrees about x and takes its z angle from the y skew, so its
        // rotation of 25 is not used at all.
        EXPECT_EQ(frame.GetEulerAngles(), c.flipped ? Engine::Vector3(180, 0, c.skew.y) : Engine::Vector3(0, 0, 25));
    }
    MarkerAnimationFrame turned{true, {0, 0}, 90, {1, 1}, {0, 0}};
    // Measured as the angle between the two, because q and -q are the same rotation and comparing
    // components could fail.
    EXPECT_NEAR(Engine::Quaternion::Angle(turned.GetRotation(), Engine::Quaternion::Euler(0, 0, 90)), 0.0f, 1e-3f);
}

TEST_F(MeshAnimationTest, MarkerTrackLookupsAndFrameSetter) {
    PelkMesh::MarkerAnimation track;
    track.SetVersion("m1");
    const MarkerAnimationFrame pose{true, {3, 4}, 10, {2, 2}, {0, 0}};
    track.SetFrames({pose, pose});
    EXPECT_EQ(track.Version(), "m1"); // the frames setter keeps the version
    EXPECT_EQ(track.FrameAt(1), pose);
    // One index below and one above the two valid ones. Both give a default frame, which is
    // inactive and has a scale of 0, not 1.
    for (int index : {-1, 2}) {
        const MarkerAnimationFrame zero = track.FrameAt(index);
        EXPECT_FALSE(zero.Active);
        EXPECT_EQ(zero, MarkerAnimationFrame{});
        EXPECT_EQ(zero.Scale, Engine::Vector2(0, 0));
    }
    // Two frames at 30 per second, the rate a track has before one is set.
    EXPECT_FLOAT_EQ(track.Duration(), 2.0f / 30.0f);
    track.SetFramesPerSecond(0);
    EXPECT_FLOAT_EQ(track.Duration(), 0.0f);
}

// A collection authored as [A, none, A, B] and two animations named alike, read from settings files.
TEST_F(MeshAnimationTest, CollectionsDropDuplicatesAndEmptiesWhenLoadedAndTheFirstNameWins) {
    const std::filesystem::path root = DataDir() / "assets";
    auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(root / path) << text;
    };
    auto animationFile = [](const char* guid, int fps) {
        return std::string("{\"guid\": \"") + guid + "\", \"type\": \"PelkMesh.MeshAnimation\", \"fields\": " +
               "{\"m_FramesPerSecond\": " + std::to_string(fps) + "}}";
    };
    write("Set/A.settings", animationFile("a0000000000000000000000000000001", 12));
    write("Set/B.settings", animationFile("b0000000000000000000000000000002", 24));
    // An asset is named after its file, so this one is also called A, though its GUID and its rate
    // of 6 differ.
    write("Other/A.settings", animationFile("c0000000000000000000000000000003", 6));
    write("Set/All.settings",
          R"({"guid": "d0000000000000000000000000000004", "type": "PelkMesh.MeshAnimationCollection", "fields":
              {"m_Animations": [{"guid": "a0000000000000000000000000000001"}, null,
                                {"guid": "a0000000000000000000000000000001"}, {"guid": "b0000000000000000000000000000002"},
                                {"guid": "c0000000000000000000000000000003"}]}})");
    // The files are all in place before the database is pointed at their folder.
    Engine::AssetDatabase::SetRoot(root.string());
    auto collection =
        Engine::AssetDatabase::LoadAsset<PelkMesh::MeshAnimationCollection>("d0000000000000000000000000000004");
    ASSERT_NE(collection, nullptr);
    // Five entries leave three: the null and the repeated GUID go. The second A stays, since
    // duplicates are judged by asset and not by name.
    ASSERT_EQ(collection->Animations().size(), 3u);
    auto a = collection->Animations()[0];
    EXPECT_EQ(a->FramesPerSecond(), 12);
    EXPECT_EQ(collection->Animations()[1]->Name(), "B");
    auto dictionary = collection->Dictionary();
    // Three animations but two names. Under A the dictionary holds the earlier one, with a rate of
    // 12.
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary["A"], a);
    dictionary.clear(); // a copy: the collection keeps its own
    EXPECT_EQ(collection->Dictionary().size(), 2u);
    EXPECT_TRUE(collection->Contains(a.get()));
    EXPECT_FALSE(collection->Contains(nullptr));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    // Assigning drops the cache.
    collection->SetAnimations({collection->Animations()[2]});
    // Only the other A is left, with a rate of 6. A dictionary kept from before would still answer
    // 12.
    EXPECT_EQ(collection->Dictionary()["A"]->FramesPerSecond(), 6);
}

} // namespace
