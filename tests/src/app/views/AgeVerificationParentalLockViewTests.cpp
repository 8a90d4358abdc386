/*
 * Drives a year-of-birth gate through its keypad buttons or Add and checks status, slot texts,
 * colours, shake and callbacks. Digits collect until the fourth, which turns them into a year and
 * an age: an age inside the range passes at once, one outside blocks input, shakes the container
 * for twelve frames and then reports the failure and clears. AgeGateTest builds panels in code
 * against a pinned clock and counts callbacks, while AgeGateTextsTest reads string tables and a
 * template from written files. Settings go in before the first frame, which checks the range.
 */
#include "ViewTestSupport.h"

#include "Click.h"
#include "MapTest.h"
#include "engine/core/Format.h"
#include "engine/core/WallClock.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/app/views/AgeVerificationParentalLockView.h"
#include "src/localization/LocalizedStringReference.h"
#include "src/ui/EllipseGraphic.h"

#include <ctime>
#include <string>
#include <vector>

using namespace PelkApp;
using Engine::Color;
using Engine::GameObject;
using Engine::UI::Button;
using Engine::UI::Text;

namespace {

using Views::ViewTest;
using Lock = AgeVerificationParentalLockView;

// Four distinct colours, so a mix-up of slots shows: with one digit entered the keys must take
// index 1, green, and not red or blue.
const Color SlotColors[Lock::YearTextCount] = {Color::Red(), Color::Green(), Color::Blue(), Color::Yellow()};
const Color Filled = Color::Gray();
const std::string Dot = Lock::EmptySlotText;

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    // Called for its effect: an object that skips this has a plain transform and no rectangle.
    Engine::UI::RectTransform::Of(object);
    return object;
}

Button* MakeButton(GameObject* parent, const std::string& name) {
    GameObject* object = Child(parent, name);
    // The ellipse is the face that KeypadFace finds and the view paints; ExpectKeypadFaces reads
    // its colour.
    object->AddComponent<PelkUI::EllipseGraphic>()->SetType(PelkUI::FillType::Fill);
    return object->AddComponent<Button>();
}

Text* MakeText(GameObject* parent, const std::string& name, Color color = Color::White()) {
    Text* text = Child(parent, name)->AddComponent<Text>();
    text->SetColor(color);
    return text;
}

// A complete panel, with a fixed calendar year of 2024 (mid-June, so no time zone moves it).
class AgeGateTest : public ViewTest {
public:
    void SetUp() override {
        ViewTest::SetUp();
        std::tm date{};
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 5 mean June 2024; mktime reads
        // the fields as local time.
        date.tm_year = 2024 - 1900;
        date.tm_mon = 5;
        date.tm_mday = 15;
        date.tm_hour = 12;
        Engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&date)));
    }
    void TearDown() override {
        // The clock override is global, so it is lifted here, or later tests would run in 2024
        // too.
        Engine::WallClock::Reset();
        ViewTest::TearDown();
    }

    // Set up like an authored panel and started (one frame).
    Lock* MakePanel(int minAge = 18, int maxAge = 120) {
        Lock* lock = MakeView<Lock>(MakeCanvas(), "AgeGate");
        GameObject* root = lock->GetGameObject();
        lock->SetMinAge(minAge);
        lock->SetMaxAge(maxAge);
        // Keypad, backspace and year slots hang below this container and move with the shake;
        // cancel and the three texts sit on the root and stay still.
        lock->SetShakeContainer(Child(root, "Shake")->GetTransform());
        GameObject* pad = lock->ShakeContainer()->GetGameObject();
        for (int k = 0; k < Lock::KeypadButtonCount; ++k)
            lock->SetKeypadButton(k, MakeButton(pad, "Key" + std::to_string(k)));
        lock->SetBackspaceButton(MakeButton(pad, "Backspace"));
        lock->SetCancelButton(MakeButton(root, "Cancel"));
        // Each slot has its own colour before it is handed over, because the view returns to that
        // colour when the slot is emptied.
        for (int i = 0; i < Lock::YearTextCount; ++i)
            lock->SetYearText(i, MakeText(pad, "Year" + std::to_string(i), SlotColors[i]));
        lock->SetTitleText(MakeText(root, "Title"));
        lock->SetInstructionText(MakeText(root, "Instruction"));
        lock->SetPrivacyText(MakeText(root, "Privacy"));
        lock->SetUnhighlightedColor(Filled);
        // The actions count in the fixture, so the numbers add up across panels built in one test.
        lock->SetPassAction([this] { ++m_Passes; });
        lock->SetFailAction([this] { ++m_Fails; });
        lock->SetCancelAction([this] { ++m_Cancels; });
        // Starts the view and with it the range check: a bad range has logged its error by the
        // time this returns, so the bounds must be set above.
        Frames(1);
        return lock;
    }

    // Feeds digits straight to Add, so it also works on panels without buttons, and accepts part
    // of a year; '7' - '0' gives 7.
    static void Enter(Lock* lock, const std::string& digits) {
        for (char digit : digits)
            lock->Add(digit - '0');
    }

    static std::vector<std::string> SlotTexts(Lock* lock) {
        std::vector<std::string> texts;
        for (int i = 0; i < Lock::YearTextCount; ++i)
            texts.push_back(lock->YearTextAt(i)->GetText());
        return texts;
    }

    // Callers pass __LINE__, which the trace prints, so a failure in this shared loop points to
    // the check that called it.
    static void ExpectKeypadFaces(Lock* lock, const Color& color, int line) {
        SCOPED_TRACE(line);
        for (int k = 0; k < Lock::KeypadButtonCount; ++k)
            EXPECT_EQ(Lock::KeypadFace(lock->KeypadButtonAt(k))->GetColor(), color) << "key " << k;
    }

    int m_Passes = 0;
    int m_Fails = 0;
    int m_Cancels = 0;
};

using Strings = std::vector<std::string>;

TEST_F(AgeGateTest, AGrownUpsYearPassesAtOnceAndStaysOnScreen) {
    Lock* lock = MakePanel();
    EXPECT_EQ(SlotTexts(lock), (Strings{Dot, Dot, Dot, Dot}));
    // Real clicks, so this also shows that key k adds digit k. 2024 - 2006 = 18 is exactly the
    // minimum and passes.
    for (int k : {2, 0, 0, 6})
        Support::Click(lock->KeypadButtonAt(k));

    EXPECT_EQ(lock->Year(), 2006);
    EXPECT_EQ(lock->Age(), 18);
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Pass);
    EXPECT_EQ(m_Passes, 1);
    EXPECT_EQ(m_Fails, 0);
    EXPECT_EQ(SlotTexts(lock), (Strings{"2", "0", "0", "6"}));
    EXPECT_EQ(lock->YearTextAt(3)->GetColor(), Filled);

    lock->Add(1);
    EXPECT_EQ(lock->Values(), (std::vector<int>{2, 0, 0, 6})) << "a fifth digit is ignored";
    EXPECT_EQ(lock->ValueAt(3), 6);
    EXPECT_EQ(lock->ValueAt(4), -1);
    EXPECT_EQ(m_Passes, 1);
    // Thirty frames outlast the twelve of a failure shake, so a late failure or reset would show
    // here.
    Frames(30);
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Pass);
    EXPECT_EQ(m_Fails, 0);
}

TEST_F(AgeGateTest, AChildsYearShakesWithInputBlockedThenFailsAndClears) {
    Lock* lock = MakePanel();
    Engine::Transform* shake = lock->ShakeContainer();
    // 2024 - 2007 = 17, one year below the minimum. The status turns to Fail with the fourth
    // digit, while the callback waits for the end of the shake.
    Enter(lock, "2007");
    EXPECT_EQ(lock->Age(), 17);
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Fail);
    EXPECT_FALSE(lock->Group()->Interactable());
    EXPECT_EQ(m_Fails, 0) << "the failure is reported after the shake";

    // Six smooth moves of 0.05 s (two frames each): -10, +10, -10, +10, -10, back to 0.
    const float step = 0.68359375f * 20.0f; // the smooth step at 0.625 of a move of 20
    // A frame of 0.03125 s covers 0.625 of a 0.05 s move, where 3t^2 - 2t^3 gives 0.68359375; the
    // second frame would reach 1.25 and is held at the end. The first move runs from 0 to -10, so
    // frame 1 is at -6.8359375. The next covers 20 units, so frame 3 is at -10 + 13.671875 =
    // 3.671875.
    const float expectedX[] = {-0.68359375f * 10.0f,
                               -10.0f,
                               -10.0f + step,
                               10.0f,
                               10.0f - step,
                               -10.0f,
                               -10.0f + step,
                               10.0f,
                               10.0f - step,
                               -10.0f,
                               -10.0f + 0.68359375f * 10.0f};
    // Stops at frame 11, because frame 12 finishes the last move and reports the failure.
    for (int frame = 0; frame < 11; ++frame) {
        Frames(1);
        EXPECT_NEAR(shake->LocalPosition().x, expectedX[frame], 1e-3f) << "frame " << frame + 1;
        // If backspace got through, it would drop the 7 and the next 1 would take its place,
        // giving 2001 after the loop.
        lock->Add(frame % 2 ? Lock::Backspace : 1);
    }
    EXPECT_EQ(lock->Values(), (std::vector<int>{2, 0, 0, 7})) << "digits and backspace are ignored";
    EXPECT_EQ(m_Fails, 0);

    Frames(1);
    EXPECT_EQ(shake->LocalPosition().x, 0.0f);
    EXPECT_EQ(m_Fails, 1);
    EXPECT_TRUE(lock->Group()->Interactable());
    EXPECT_TRUE(lock->Values().empty());
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Unknown);
    EXPECT_EQ(lock->Year(), -1);
    EXPECT_EQ(lock->Age(), -1);
    EXPECT_EQ(SlotTexts(lock), (Strings{Dot, Dot, Dot, Dot}));
    EXPECT_EQ(lock->YearTextAt(3)->GetColor(), SlotColors[3]) << "the authored colour is back";

    lock->Add(Lock::Backspace);
    EXPECT_TRUE(lock->Values().empty()) << "nothing to remove after the failure";
    Enter(lock, "1990");
    EXPECT_EQ(m_Passes, 1) << "a new attempt starts from scratch";
}

TEST_F(AgeGateTest, HidingThePanelDuringTheShakeDropsTheAttemptAndUnblocksInput) {
    Lock* lock = MakePanel();
    Enter(lock, "2010");
    Frames(3);
    // Two ways of hiding are told apart: disabling the component lets the shake go on, whereas
    // deactivating the canvas abandons it, clears the digits and skips the fail callback.
    lock->SetEnabled(false);
    Frames(1);
    lock->SetEnabled(true);
    EXPECT_FALSE(lock->Group()->Interactable()) << "a disabled view shakes on";
    lock->Canvas()->GetGameObject()->SetActive(false);
    // Long enough to finish the shake if it still ran, so m_Fails staying 0 shows that it was
    // dropped.
    Frames(20);
    lock->Canvas()->GetGameObject()->SetActive(true);
    EXPECT_TRUE(lock->Group()->Interactable());
    EXPECT_TRUE(lock->Values().empty());
    EXPECT_EQ(SlotTexts(lock), (Strings{Dot, Dot, Dot, Dot}));
    EXPECT_EQ(m_Fails, 0);
    Enter(lock, "2000");
    EXPECT_EQ(m_Passes, 1);
}

// Both bounds are inclusive: 1904 gives 120 and passes, 1903 gives 121 and fails. A year in the
// future gives a negative age, 2030 giving -6, and fails as well.
TEST_F(AgeGateTest, TheFourthDigitDecidesOnTheRange) {
    struct Case {
        int minAge, maxAge;
        const char* digits;
        AgeVerificationStatus status;
        int year, age;
    };
    const Case cases[] = {
        {18, 120, "2006", AgeVerificationStatus::Pass, 2006, 18},
        {18, 120, "1904", AgeVerificationStatus::Pass, 1904, 120},
        {18, 120, "1903", AgeVerificationStatus::Fail, 1903, 121},
        {18, 120, "2030", AgeVerificationStatus::Fail, 2030, -6},
        {18, 120, "0000", AgeVerificationStatus::Fail, 0, 2024},
        {0, 5, "2024", AgeVerificationStatus::Pass, 2024, 0},
        {20, 20, "2004", AgeVerificationStatus::Pass, 2004, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minAge) + ".." + std::to_string(c.maxAge) + " " + c.digits);
        Lock* lock = MakePanel(c.minAge, c.maxAge);
        // Three digits first, to show that nothing is decided yet and Year still reads -1.
        Enter(lock, std::string(c.digits).substr(0, 3));
        EXPECT_EQ(lock->Status(), AgeVerificationStatus::Unknown);
        EXPECT_EQ(lock->Year(), -1);
        Enter(lock, std::string(1, c.digits[3]));
        EXPECT_EQ(lock->Status(), c.status);
        EXPECT_EQ(lock->Year(), c.year);
        EXPECT_EQ(lock->Age(), c.age);
        EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
        Engine::Object::DestroyImmediate(lock->Canvas()->GetGameObject());
    }
}

TEST_F(AgeGateTest, AnInvalidRangeIsLoggedAndNeverDecides) {
    struct Case {
        int minAge, maxAge;
    };
    // 0..0 is what a panel made by code starts with: the current year would otherwise pass.
    const Case cases[] = {{0, 0}, {30, 18}, {-1, 50}, {-5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minAge) + ".." + std::to_string(c.maxAge));
        ClearLogs();
        // The counters outlive a panel and the logs a case, so both are reset to give each case
        // its own counts.
        m_Passes = m_Fails = 0;
        Lock* lock = MakePanel(c.minAge, c.maxAge);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Invalid MinAge or MaxAge"), 1u);
        // Ages 0, 24 and 34. The first would fit 0..0 and all three would fit -1..50, so Unknown
        // has to come from the check of the range itself.
        for (const char* year : {"2024", "2000", "1990"}) {
            Enter(lock, year);
            EXPECT_EQ(lock->Status(), AgeVerificationStatus::Unknown) << year;
            EXPECT_EQ(lock->Year(), -1);
            EXPECT_TRUE(lock->Group()->Interactable()) << "no shake";
            // Without this the four digits would stay, and the next year would be ignored as extra
            // input.
            lock->Clear();
        }
        Frames(20);
        EXPECT_EQ(m_Passes + m_Fails, 0);
        Engine::Object::DestroyImmediate(lock->Canvas()->GetGameObject());
    }
}

TEST_F(AgeGateTest, ADefaultPanelNeverOpens) {
    // The bounds keep their defaults, which count as an invalid range, so 2024 with its age of 0
    // decides nothing.
    Lock* lock = MakeView<Lock>(MakeCanvas());
    int passes = 0;
    lock->SetPassAction([&] { ++passes; });
    Frames(1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Invalid MinAge or MaxAge"), 1u);
    Enter(lock, "2024");
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Unknown);
    EXPECT_EQ(passes, 0);
}

// Backspace on an empty entry changes nothing; after 1 and 9 it empties the second slot, which
// gets back its placeholder and its own colour.
TEST_F(AgeGateTest, BackspaceRemovesTheLastDigitAndBadKeysAreLogged) {
    Lock* lock = MakePanel();
    Support::Click(lock->BackspaceButton());
    EXPECT_TRUE(lock->Values().empty());
    Enter(lock, "19");
    Support::Click(lock->BackspaceButton());
    EXPECT_EQ(lock->Values(), (std::vector<int>{1}));
    EXPECT_EQ(SlotTexts(lock), (Strings{"1", Dot, Dot, Dot}));
    EXPECT_EQ(lock->YearTextAt(1)->GetColor(), SlotColors[1]);

    // 10 is the first value past the digits. Each bad value logs one error that names it and
    // leaves the entry as it was.
    for (int bad : {10, -2}) {
        lock->Add(bad);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Invalid value: " + std::to_string(bad)), 1u);
    }
    EXPECT_EQ(lock->Values(), (std::vector<int>{1}));
}

// A key press repaints the faces in the following frame, hence the step before most checks. One
// digit points to slot 1; with four there is no next slot, and the faces keep the colour they had.
TEST_F(AgeGateTest, KeypadFacesTakeTheColourOfTheSlotToBeFilledNext) {
    Lock* lock = MakePanel();
    Frames(1);
    ExpectKeypadFaces(lock, SlotColors[0], __LINE__);
    Enter(lock, "1");
    ExpectKeypadFaces(lock, SlotColors[0], __LINE__); // repainted a frame later
    Frames(1);
    ExpectKeypadFaces(lock, SlotColors[1], __LINE__);
    Enter(lock, "990");
    Frames(1);
    ExpectKeypadFaces(lock, SlotColors[1], __LINE__); // unchanged with four digits
    // Clearing repaints the slots but not the keys; the next key press does, even an ignored one.
    lock->Clear();
    Frames(1);
    ExpectKeypadFaces(lock, SlotColors[1], __LINE__);
    lock->Add(Lock::Backspace);
    Frames(1);
    ExpectKeypadFaces(lock, SlotColors[0], __LINE__);
}

TEST_F(AgeGateTest, CancelLeavesTheEntryAndMissingActionsAreLogged) {
    Lock* lock = MakePanel();
    Enter(lock, "19");
    Support::Click(lock->CancelButton());
    EXPECT_EQ(m_Cancels, 1);
    EXPECT_EQ(lock->Values(), (std::vector<int>{1, 9}));

    // Three missing actions give three warnings: the call to Cancel, the pass that 1990 brings
    // with its fourth digit, and the direct call to Fail.
    lock->SetCancelAction(nullptr);
    lock->SetPassAction(nullptr);
    lock->SetFailAction(nullptr);
    lock->Cancel();
    Enter(lock, "90");
    lock->Fail();
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Not implemented"), 3u);
    EXPECT_TRUE(lock->Values().empty()) << "Fail clears without an action too";
}

TEST_F(AgeGateTest, ClearDropsAPressedKeyLook) {
    Lock* lock = MakePanel();
    Button* key = lock->KeypadButtonAt(5);
    Engine::UI::PointerEventData pointer;
    // Pressed without a release, so the key would keep its pressed look if Clear did not reset it.
    key->OnPointerDown(pointer);
    ASSERT_EQ(key->CurrentSelectionState(), Engine::UI::SelectionState::Pressed);
    lock->Clear();
    EXPECT_EQ(key->CurrentSelectionState(), Engine::UI::SelectionState::Normal);
    EXPECT_TRUE(key->Enabled());
}

TEST_F(AgeGateTest, InputIsIgnoredWhileTheCallerBlocksIt) {
    Lock* lock = MakePanel();
    // This is the same group flag that the shake uses. Add has to test it before it looks at the
    // value, or 42 would log an error.
    lock->Group()->SetInteractable(false);
    Enter(lock, "2006");
    lock->Add(42);
    EXPECT_TRUE(lock->Values().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u) << "ignored entirely, even a bad key";
}

TEST_F(AgeGateTest, SlidesInAndOutWithoutClearing) {
    Lock* lock = MakePanel();
    Enter(lock, "20");
    // StartRoutine runs the first step itself, and an appearance without animation needs no second
    // one.
    EXPECT_EQ(lock->StartRoutine(lock->Appear(false)).Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(lock->Group()->Alpha(), 1.0f);
    EXPECT_EQ(lock->Transform()->LocalPosition(), Engine::Vector3(100.0f, 50.0f, 0.0f));
    Engine::RoutineHandle out = lock->StartRoutine(lock->Disappear(true));
    // The slide ends within these twelve frames, 40 units below the rest height: 50 - 40 = 10.
    Frames(12);
    EXPECT_EQ(out.Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(lock->Group()->Alpha(), 0.0f);
    EXPECT_EQ(lock->Transform()->LocalPosition(), Engine::Vector3(100.0f, 10.0f, 0.0f));
    EXPECT_EQ(lock->Values(), (std::vector<int>{2, 0}));
}

TEST_F(AgeGateTest, KeysOutlivingTheirPanelAreUnwired) {
    Lock* lock = MakePanel();
    Button* key = lock->KeypadButtonAt(1);
    Button* cancel = lock->CancelButton();
    // Moved out of the panel, both buttons survive its destruction. Their listeners would then
    // call a view that is gone, so the panel has to remove them as it dies.
    key->GetTransform()->SetParent(nullptr);
    cancel->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(key->OnClick().Count(), 1u);
    Engine::Object::DestroyImmediate(lock->GetGameObject());
    EXPECT_EQ(key->OnClick().Count(), 0u);
    EXPECT_EQ(cancel->OnClick().Count(), 0u);
    Support::Click(key);
    EXPECT_EQ(m_Cancels, 0);
}

TEST_F(AgeGateTest, BadSlotIndicesAreRefused) {
    Lock* lock = MakePanel();
    // Keys run from 0 to 9 and slots from 0 to 3. Lookups outside return null, while setters log,
    // hence two errors for the two setter calls below.
    EXPECT_EQ(lock->KeypadButtonAt(10), nullptr);
    EXPECT_EQ(lock->KeypadButtonAt(-1), nullptr);
    EXPECT_EQ(lock->YearTextAt(4), nullptr);
    lock->SetKeypadButton(10, nullptr);
    lock->SetYearText(-1, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "AgeVerificationParentalLockView"), 2u);
}

TEST_F(AgeGateTest, AnUnwiredPanelStillWorks) {
    Lock* lock = MakeView<Lock>(MakeCanvas());
    lock->SetMinAge(18);
    lock->SetMaxAge(120);
    int fails = 0;
    lock->SetFailAction([&] { ++fails; });
    Frames(2);
    // The view itself moves here, so positions are compared with this resting x. 2020 gives age 4
    // and a failure, and frame 1 lies 0.68359375 * 10 = 6.8359375 to the left.
    const float rest = lock->Transform()->LocalPosition().x;
    Enter(lock, "2020");
    Frames(1);
    EXPECT_NEAR(lock->Transform()->LocalPosition().x, rest - 6.8359375f, 1e-3f)
        << "without a container the view itself shakes";
    Frames(12);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(lock->Transform()->LocalPosition().x, rest);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

// Tests that read from files they write first. No clock is pinned here, so a test that needs an
// age takes its year from CurrentYear.
class AgeGateTextsTest : public Support::MapTest {};

TEST_F(AgeGateTextsTest, TextsComeFromTheStringTableWithTheirDefaults) {
    // The table holds the title alone; instruction and privacy have no entry and must fall back to
    // their English defaults.
    Write("Resources/Gate_fr.json",
          R"({"localizedStrings":[{"key":"AgeVerificationParentalLock.Title.Text","values":["Es-tu un adulte ?"]}]})");
    Write("Resources/Gate_fr.json.meta", R"({"guid": "gate-fr"})");
    // The string reference names its file by guid, and this map leads from that guid to the
    // resource path.
    WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000000f00",
                  "PelkCore.Resources.ResourceMap", R"("m_Values": [
        {"AssetPath": "Assets/Resources/Gate_fr.json", "Guid": "gate-fr", "ResourcePath": "Gate_fr"}])");
    auto table = std::make_shared<PelkLocalization::LocalizedStringReference>();
    // Locales and guids pair up by position; the current fr-FR is served by the plain fr entry.
    table->SetEntries({"fr"}, {"gate-fr"});
    PelkLocalization::Locale::SetCurrent(PelkLocalization::Locale("fr-FR"));

    GameObject* object = GameObject::Create("Gate");
    Lock* lock = object->AddComponent<Lock>();
    lock->SetStringReference(table);
    lock->SetTitleText(MakeText(object, "Title"));
    lock->SetInstructionText(MakeText(object, "Instruction"));
    lock->SetPrivacyText(MakeText(object, "Privacy"));
    Step();
    EXPECT_EQ(lock->TitleText()->GetText(), "Es-tu un adulte ?");
    EXPECT_EQ(lock->InstructionText()->GetText(), "Please enter your year of birth.");
    EXPECT_EQ(lock->PrivacyText()->GetText(), "This information is not stored and is only used for age verification.");

    // With no table the title falls back to English even under a Japanese locale, and one Repaint
    // brings both the text and the style change.
    lock->SetStringReference(nullptr);
    PelkLocalization::Locale::SetCurrent(PelkLocalization::Locale("ja-JP"));
    lock->TitleText()->SetFontStyle(Engine::UI::FontStyle::Bold);
    lock->Repaint();
    EXPECT_EQ(lock->TitleText()->GetText(), "Are you a grown-up?");
    EXPECT_EQ(lock->TitleText()->GetFontStyle(), Engine::UI::FontStyle::Normal) << "the view's font-style fix";
}

// The panel as a scene or template would hold it: every element named by a reference in the file.
std::string AuthoredPanel() {
    std::string keys, slots, fields;
    for (int k = 0; k < Lock::KeypadButtonCount; ++k) {
        // Doubled braces are literal ones for Format. Ids are spaced by hundreds to stay unique:
        // key 9 is object 109, face 209 and button 309, slot 3 is object 403 and text 503.
        keys += Engine::Format(
            R"({{"id": {0}, "name": "Key{1}", "components": [{{"type": "PelkUI.EllipseGraphic", "id": {2}}},
            {{"type": "Engine.UI.Button", "id": {3}}}]}},)",
            100 + k, k, 200 + k, 300 + k);
        // Refers to the button component's id, not its object's. The trailing comma stays, because
        // m_MinAge follows in the same JSON object.
        fields += Engine::Format(R"("m_KeypadButton{0}": {{"ref": {1}}}, )", k, 300 + k);
    }
    for (int i = 0; i < Lock::YearTextCount; ++i) {
        slots += Engine::Format(
            R"({{"id": {0}, "name": "Year{1}", "components": [{{"type": "Engine.UI.Text", "id": {2}, "fields": {{"m_Color": [0, 0, 1, 1]}}}}]}},)",
            400 + i, i, 500 + i);
        fields += Engine::Format(R"("m_YearText{0}": {{"ref": {1}}}, )", i, 500 + i);
    }
    // JSON allows no comma after the last element, and the outer text puts its own between keys
    // and slots.
    keys.pop_back();
    slots.pop_back();
    return Engine::Format(R"({{"guid": "0000000000000000000000000000a9e1", "root": {{
        "id": 1, "name": "Gate",
        "components": [{{"type": "Engine.UI.CanvasGroup", "id": 2}},
            {{"type": "PelkApp.AgeVerificationParentalLockView", "id": 3, "fields": {{{0}
                "m_MinAge": 18, "m_MaxAge": 120, "m_ShakeContainer": {{"ref": 11}},
                "m_UnhighlightedColor": [0.5, 0.5, 0.5, 1]}}}}],
        "children": [{{"id": 10, "name": "Shake", "transform": {{"id": 11}}, "children": [{1}, {2}]}}]}}}})",
                          fields, keys, slots);
}

TEST_F(AgeGateTextsTest, AnAuthoredPanelIsWiredFromItsFile) {
    Write("Gate.template", AuthoredPanel());
    Engine::Asset<GameObject> authored = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Gate.template");
    ASSERT_NE(authored, nullptr);
    Lock* lock = Engine::Object::Instantiate(authored.get())->GetComponent<Lock>();
    ASSERT_NE(lock, nullptr);
    Step();

    EXPECT_EQ(lock->MinAge(), 18);
    EXPECT_EQ(lock->ShakeContainer()->GetGameObject()->Name(), "Shake");
    ASSERT_EQ(lock->HighlightedColors().size(), 4u);
    // The slots' m_Color in the file, [0, 0, 1, 1], has become the highlight colour for their
    // digits.
    EXPECT_EQ(lock->HighlightedColors()[2], Color::Blue());
    ASSERT_NE(Lock::KeypadFace(lock->KeypadButtonAt(9)), nullptr);
    EXPECT_EQ(Lock::KeypadFace(lock->KeypadButtonAt(9))->GetColor(), Color::Blue()) << "the round face is painted";
    // Thirty years back lies within 18..120 in whatever year the test runs.
    const int year = Lock::CurrentYear() - 30;
    for (char digit : std::to_string(year))
        Support::Click(lock->KeypadButtonAt(digit - '0'));
    EXPECT_EQ(lock->Status(), AgeVerificationStatus::Pass);
    EXPECT_EQ(lock->YearTextAt(0)->GetColor(), Color::Gray());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Not implemented"), 1u) << "no pass action was set";
}

} // namespace
