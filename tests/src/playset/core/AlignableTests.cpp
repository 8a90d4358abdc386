/*
 * Exercises aligning a piece by one of its anchors, and finding anchors by class. An aligning call
 * announces the anchor and target, moves the piece's moveable by the gap between them, then
 * announces the end; the first test records these events to pin down that order. Anchor lookups
 * share one table that is filled at the first lookup and then left alone, so the order of adding,
 * activating and asking decides what is found. The last test reaches the same lookups through a
 * contract interface.
 */
#include "EngineTest.h"

#include "src/playset/core/Alignable.h"
#include "src/playset/core/AlignableUtil.h"
#include "src/playset/core/ButtAnchor.h"
#include "src/playset/core/FootAnchor.h"
#include "src/playset/core/IAlignable.h"
#include "src/playset/core/Moveable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Type.h"

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector2;
using namespace PelkPlayset::Core;

namespace {

class AlignableTest : public Support::EngineTest {
protected:
    // The local position is set after parenting, so the point is an offset from the piece and not
    // a world position.
    template <class T> T* AddAnchor(GameObject* piece, const char* name, Vector2 at) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(piece->GetTransform(), false);
        child->GetTransform()->SetLocalPosition({at.x, at.y, 0.0f});
        return child->AddComponent<T>();
    }
};

TEST_F(AlignableTest, AligningAnAnchorMovesThePieceSoTheAnchorLandsOnThePoint) {
    GameObject* piece = GameObject::Create("piece");
    Moveable* moveable = piece->AddComponent<Moveable>();
    FootAnchor* foot = AddAnchor<FootAnchor>(piece, "foot", {0.0f, -1.0f});
    Alignable* alignable = AddAnchor<Alignable>(piece, "anchors", Vector2::Zero()); // finds the moveable above
    std::vector<std::string> events;
    // The moveable's position is read when the event fires, so the text proves whether the piece
    // had moved by then.
    alignable->OnWillAlign().Add([&](Alignable*, AlignableAnchor* anchor, Vector2 point) {
        events.push_back("will " + anchor->Name() + " " + point.ToString() + " at " + moveable->Position().ToString());
    });
    moveable->OnDidMove().Add([&](Moveable*, Vector2 delta) { events.push_back("move " + delta.ToString()); });
    alignable->OnDidAlign().Add(
        [&](Alignable*, AlignableAnchor*, Vector2) { events.push_back("did at " + moveable->Position().ToString()); });

    // The foot starts at (0, -1), so the piece must move by (5, 2) - (0, -1) = (5, 3), and ends
    // there because it began at the origin.
    alignable->AlignAnchorWithPoint(foot, {5.0f, 2.0f});
    EXPECT_EQ(moveable->Position(), Vector2(5.0f, 3.0f));
    EXPECT_EQ(foot->Position(), Vector2(5.0f, 2.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"will foot (5.00, 2.00) at (0.00, 0.00)", "move (5.00, 3.00)",
                                                "did at (5.00, 3.00)"}));

    events.clear();
    alignable->AlignAnchorWithPoint(foot, {5.0f, 2.0f}); // already there: no move
    EXPECT_EQ(events, (std::vector<std::string>{"will foot (5.00, 2.00) at (5.00, 3.00)", "did at (5.00, 3.00)"}));

    events.clear();
    // A null anchor stops the call before the first event.
    alignable->AlignAnchorWithPoint(nullptr, {0.0f, 0.0f});
    EXPECT_TRUE(events.empty());
}

TEST_F(AlignableTest, WithoutAMoveableAligningDoesNothing) {
    GameObject* piece = GameObject::Create("piece");
    FootAnchor* foot = AddAnchor<FootAnchor>(piece, "foot", {0.0f, -1.0f});
    Alignable* alignable = piece->AddComponent<Alignable>();
    int events = 0;
    alignable->OnWillAlign().Add([&](Alignable*, AlignableAnchor*, Vector2) { ++events; });
    // There is no moveable to carry the move, so the call ends before it announces anything and
    // the anchor stays put.
    alignable->AlignAnchorWithPoint(foot, {5.0f, 2.0f});
    EXPECT_EQ(events, 0);
    EXPECT_EQ(foot->Position(), Vector2(0.0f, -1.0f));
}

TEST_F(AlignableTest, AnchorsAreFoundByExactClassAsTheyWereAtTheFirstLookup) {
    GameObject* piece = GameObject::Create("piece");
    // Added before its anchors, which works because the table is filled at the first lookup and
    // not when the component is added.
    Alignable* alignable = piece->AddComponent<Alignable>();
    ButtAnchor* butt = AddAnchor<ButtAnchor>(piece, "butt", {0.0f, -0.5f});
    FootAnchor* foot = AddAnchor<FootAnchor>(piece, "foot", {0.0f, -1.0f});
    // Inactive when the GetAnchor call below fills the table, so this anchor stays out of it for
    // good.
    foot->GetGameObject()->SetActive(false);

    EXPECT_EQ(alignable->GetAnchor<ButtAnchor>(), butt);
    EXPECT_TRUE(alignable->HasAnchor(Engine::Type::Find("PelkPlayset.Core.ButtAnchor")));
    EXPECT_FALSE(alignable->HasAnchor<AlignableAnchor>()); // a subclass is not its base
    EXPECT_EQ(alignable->GetAnchor<AlignableAnchor>(), nullptr);
    EXPECT_FALSE(alignable->HasAnchor(nullptr));
    EXPECT_EQ(alignable->GetAnchor(nullptr), nullptr);
    EXPECT_FALSE(alignable->HasAnchor<FootAnchor>());

    foot->GetGameObject()->SetActive(true); // the table is never rebuilt
    AddAnchor<AlignableAnchor>(piece, "plain", Vector2::Zero());
    EXPECT_EQ(alignable->GetAnchor<FootAnchor>(), nullptr);
    EXPECT_FALSE(alignable->HasAnchor<AlignableAnchor>());
    // Only the butt anchor: the foot was inactive and the plain anchor did not exist at the first
    // lookup.
    EXPECT_EQ(alignable->Anchors().size(), 1u);
}

TEST_F(AlignableTest, OfTwoAnchorsOfOneClassTheFirstFoundIsKeptAndTheOtherNamed) {
    GameObject* piece = GameObject::Create("piece");
    Alignable* alignable = piece->AddComponent<Alignable>();
    FootAnchor* left = AddAnchor<FootAnchor>(piece, "left", {-1.0f, -1.0f});
    AddAnchor<FootAnchor>(piece, "right", {1.0f, -1.0f});
    // This lookup fills the table, so it is also what logs the warning counted next.
    EXPECT_EQ(alignable->GetAnchor<FootAnchor>(), left);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning,
                        "[Alignable] piece has a second PelkPlayset.Core.FootAnchor on right; the first one found is "
                        "kept."),
              1u);
}

// Answers the contract from the components beside it. The return types are qualified because the
// method names hide the type names inside the class.
class Piece : public Engine::Behaviour, public IAlignable {
public:
    PelkPlayset::Core::Moveable* Moveable() override { return GetComponent<PelkPlayset::Core::Moveable>(); }
    PelkPlayset::Core::Alignable* Alignable() override { return GetComponent<PelkPlayset::Core::Alignable>(); }
};

TEST_F(AlignableTest, AlignableUtilAnswersThroughTheContract) {
    GameObject* object = GameObject::Create("piece");
    object->AddComponent<Moveable>();
    Alignable* alignable = object->AddComponent<Alignable>();
    FootAnchor* foot = AddAnchor<FootAnchor>(object, "foot", {0.0f, -1.0f});
    Piece* piece = object->AddComponent<Piece>();
    const Engine::Type* footType = Engine::Type::Of<FootAnchor>();
    EXPECT_EQ(AlignableUtil::GetAlignable(piece), alignable);
    EXPECT_EQ(AlignableUtil::GetAnchor(piece, footType), foot);
    EXPECT_EQ(AlignableUtil::GetAnchor(piece, Engine::Type::Of<ButtAnchor>()), nullptr);
    EXPECT_EQ(AlignableUtil::GetAnchor(alignable, footType), nullptr); // not an IAlignable
    EXPECT_EQ(AlignableUtil::GetAlignable(static_cast<Piece*>(nullptr)), nullptr);
}

} // namespace
