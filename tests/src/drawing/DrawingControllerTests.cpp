/*
 * Drives a DrawingController with scripted touches and checks the exact order of what reaches its
 * tool. The recording tool and the two drawing events write into one shared call trace, which a
 * run clears, fills by playing the touch events and hands back for comparison. A low-priority
 * bystander shows whether the controller claimed a touch. The first finger allowed to draw opens a
 * drawing, and the drawing closes when a finger ends and none is left drawing. Other tests cover
 * the render modes, the lookup of surface and tool, the dispatcher binding and the registered
 * defaults.
 */
#include "CallTrace.h"
#include "DrawingTestSupport.h"

#include "src/drawing/IDrawingTool.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/data/Type.h"

using namespace DrawingTests;
using Engine::GameObject;
using PelkDrawing::DrawingController;
using PelkDrawing::DrawingControllerRenderMode;
using PelkDrawing::DrawingSurface;
using PelkTouch::Touch;
using Support::CallTrace;

namespace {

using Trace = std::vector<std::string>;

// A tool that writes "Began:id", "Moved:id", "Ended:id", "Cancelled:id" and "Render" into the call trace.
class RecordingTool : public Engine::Behaviour, public PelkDrawing::IDrawingTool {
public:
    void OnRender(DrawingSurface&) override { CallTrace::Record("Render"); }
    bool OnTouchBegan(DrawingSurface&, Touch& touch) override { return Note("Began", touch); }
    void OnTouchMoved(DrawingSurface&, Touch& touch) override { Note("Moved", touch); }
    void OnTouchEnded(DrawingSurface&, Touch& touch) override { Note("Ended", touch); }
    void OnTouchCancelled(DrawingSurface&, Touch& touch) override { Note("Cancelled", touch); }

private:
    // OnTouchBegan returns this false to the controller, and the traces below show that moves and
    // the end are still delivered.
    static bool Note(const char* what, const Touch& touch) {
        CallTrace::Record(std::string(what) + ":" + std::to_string(touch.Identifier()));
        return false;
    }
};

// Claims every touch, below the controller, to show what the controller lets through.
class Bystander : public PelkTouch::ISingleTouchObserver {
public:
    // One count for all four callbacks, so zero means that nothing at all came through.
    int heard = 0;
    bool OnTouchBegan(Touch&) override { return ++heard, true; }
    void OnTouchMoved(Touch&) override { ++heard; }
    void OnTouchEnded(Touch&) override { ++heard; }
    void OnTouchCancelled(Touch&) override { ++heard; }
};

class DrawingControllerTest : public DrawingTest {
protected:
    // Owned by the controller's game object and gone with it; set only by BuildRecording.
    RecordingTool* m_Recorder = nullptr;
    Bystander m_Bystander; // outlives the engine

    // The set-up with the recording tool in place of the line tool, and the events traced.
    void BuildRecording(DrawingControllerRenderMode mode = DrawingControllerRenderMode::Manual) {
        Build(mode);
        m_Recorder = m_Controller->GetGameObject()->AddComponent<RecordingTool>();
        m_Controller->SetTool(m_Recorder);
        m_Controller->DrawingBegan().Add([](DrawingController*) { CallTrace::Record("DrawingBegan"); });
        m_Controller->DrawingEnded().Add([](DrawingController*) { CallTrace::Record("DrawingEnded"); });
        // The first frame runs before the trace is cleared, so whatever the start-up records does
        // not show in a test.
        Step(1);
        CallTrace::Clear();
    }
    // Clears first and takes afterwards, so the result holds just the calls made while these
    // events play.
    Trace Run(const std::vector<TouchEvent>& events, int after = 0) {
        CallTrace::Clear();
        Play(events, after);
        return CallTrace::Take();
    }
};

} // namespace

TEST_F(DrawingControllerTest, TwoFingersBeginOneDrawingAndEndItWhenTheLastLifts) {
    BuildRecording();
    // An event gives the frame, the finger, the phase and the position. A held finger without an
    // event of its own is still passed on as moved: hence Moved:0 in frame 2 and Moved:1 in frame
    // 4. The cancel in frame 5 reaches the tool as Ended:1.
    EXPECT_EQ(Run({{1, 0, "began", 50, 50},
                   {2, 1, "began", 150, 50},
                   {3, 0, "moved", 60, 60},
                   {3, 1, "moved", 140, 60},
                   {4, 0, "ended", 60, 60},
                   {5, 1, "cancelled"}}),
              (Trace{"DrawingBegan", "Began:0", "Moved:0", "Began:1", "Moved:0", "Moved:1", "Ended:0", "Moved:1",
                     "Ended:1", "DrawingEnded"}));
    EXPECT_TRUE(m_Controller->Touches().empty());
}

TEST_F(DrawingControllerTest, ARefusedTouchMayStartDrawingAtALaterMoveAndItsEndWithNothingDrawingEndsTheDrawing) {
    BuildRecording();
    int asked = 0;
    // Only touches strictly right of 100 may draw. The last stroke goes from 80 over 100 to 120,
    // so its first move is still refused; the second is accepted and reaches the tool as Began,
    // with no Moved before the end.
    m_Controller->IsAllowedToDrawWithTouch = [&](const Touch& touch) {
        ++asked;
        return touch.Position().x > 100;
    };
    // Refused throughout: claimed (the bystander hears nothing) and never drawing, yet its end while nothing else
    // draws raises DrawingEnded without a DrawingBegan.
    m_Bystander = {};
    // Priority -1 puts the bystander after the controller, which has 0; it hears a touch only if
    // the controller does not claim it.
    PelkTouch::TouchDispatcher::Instance()->Add(&m_Bystander, -1, true);
    EXPECT_EQ(Run(Stroke(0, {20, 20}, {60, 20}, 2)), (Trace{"DrawingEnded"}));
    // The stroke has one start and two moves, which makes three questions; the end asks none.
    EXPECT_EQ(asked, 3) << "asked at the start and at every move";
    EXPECT_EQ(m_Bystander.heard, 0);

    // A refused touch that ends while another draws ends nothing.
    EXPECT_EQ(
        Run({{1, 0, "began", 150, 50}, {2, 1, "began", 20, 50}, {3, 1, "ended", 20, 50}, {4, 0, "ended", 150, 50}}),
        (Trace{"DrawingBegan", "Began:0", "Moved:0", "Moved:0", "Ended:0", "DrawingEnded"}));

    // Refused at the start, allowed from its second move on.
    EXPECT_EQ(Run(Stroke(0, {80, 20}, {120, 20}, 2)), (Trace{"DrawingBegan", "Began:0", "Ended:0", "DrawingEnded"}));
    EXPECT_EQ(m_Controller->Touches().size(), 0u);
}

TEST_F(DrawingControllerTest, DisablingMidStrokeEndsEveryStroke) {
    BuildRecording();
    EXPECT_EQ(Run({{1, 0, "began", 50, 50}, {1, 1, "began", 150, 50}}), (Trace{"DrawingBegan", "Began:0", "Began:1"}));
    CallTrace::Clear();
    // The strokes are closed inside the call: no frame passes before the trace is taken.
    m_Controller->SetEnabled(false);
    EXPECT_EQ(CallTrace::Take(), (Trace{"Ended:0", "Ended:1", "DrawingEnded"}));
    EXPECT_TRUE(m_Controller->Touches().empty());
    // It no longer hears the fingers; enabled again, it hears new ones only.
    EXPECT_TRUE(Run({{1, 0, "moved", 60, 60}, {2, 0, "ended", 60, 60}}).empty());
    m_Controller->SetEnabled(true);
    EXPECT_EQ(Run(Stroke(2, {20, 20}, {30, 30}, 1)),
              (Trace{"DrawingBegan", "Began:2", "Moved:2", "Ended:2", "DrawingEnded"}));
}

TEST_F(DrawingControllerTest, WithoutASurfaceOrAToolTouchesAreClaimedAndNothingDraws) {
    for (const bool withSurface : {false, true}) {
        SCOPED_TRACE(withSurface ? "no tool" : "no surface");
        Build(DrawingControllerRenderMode::Manual);
        // The tool is missing in both rounds, the surface only in the first.
        Engine::Object::DestroyImmediate(m_Tool);
        if (!withSurface) Engine::Object::DestroyImmediate(m_Surface);
        // The handlers refer to these counters, which live for one round; the controller is
        // destroyed at the end of the round, before they go.
        int began = 0, ended = 0;
        m_Controller->DrawingBegan().Add([&](DrawingController*) { ++began; });
        m_Controller->DrawingEnded().Add([&](DrawingController*) { ++ended; });
        m_Bystander = {};
        PelkTouch::TouchDispatcher::Instance()->Add(&m_Bystander, -1, true);
        Play(Stroke(0, {20, 20}, {60, 20}, 2));
        EXPECT_EQ(m_Bystander.heard, 0);
        EXPECT_EQ(began, 0);
        EXPECT_EQ(ended, 1) << "the claimed touch ended while nothing drew";
        EXPECT_EQ(m_Controller->Tool(), nullptr);
        EXPECT_EQ(m_Controller->Surface() != nullptr, withSurface);
        // Must do nothing without a tool, and without logging an error, which is checked after the
        // loop.
        m_Controller->Render();
        Engine::Object::DestroyImmediate(m_Controller->GetGameObject());
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(DrawingControllerTest, TheRenderModeDecidesWhenTheToolRenders) {
    struct Case {
        DrawingControllerRenderMode mode;
        int cameras;
        int rendersPerFrame;
    };
    // AfterRender follows the cameras, so a second camera doubles the renders of a frame;
    // AfterFrame gives one with two cameras, and Manual none by itself.
    const Case cases[] = {
        {DrawingControllerRenderMode::AfterRender, 1, 1},
        {DrawingControllerRenderMode::AfterRender, 2, 2}, // once per rendering camera
        {DrawingControllerRenderMode::AfterFrame, 2, 1},
        {DrawingControllerRenderMode::Manual, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BuildRecording(c.mode);
        GameObject* extra = nullptr;
        if (c.cameras == 2) {
            extra = GameObject::Create("Other camera");
            extra->AddComponent<Engine::Camera>()->SetDepth(5);
        }
        CallTrace::Clear();
        Step(3);
        // Each record is one Render, so the second case expects 3 * 2 = 6.
        EXPECT_EQ(CallTrace::Take().size(), static_cast<size_t>(3 * c.rendersPerFrame));
        // Disabled, it renders no more; enabled again, as before.
        m_Controller->SetEnabled(false);
        Step(1);
        EXPECT_TRUE(CallTrace::Take().empty());
        m_Controller->SetEnabled(true);
        Step(1);
        EXPECT_EQ(CallTrace::Take().size(), static_cast<size_t>(c.rendersPerFrame));
        // A direct call renders once in each mode, not only in Manual.
        m_Controller->Render();
        EXPECT_EQ(CallTrace::Take(), (Trace{"Render"}));
        // The next case counts on its own number of cameras, so the extra one goes along with the
        // controller.
        Engine::Object::DestroyImmediate(m_Controller->GetGameObject());
        if (extra) Engine::Object::DestroyImmediate(extra);
    }
}

TEST_F(DrawingControllerTest, SurfaceAndToolAreFoundOnTheObjectOrBelowIt) {
    Build();
    EXPECT_EQ(m_Controller->Surface(), m_Surface);
    EXPECT_EQ(m_Controller->Tool(), m_Tool);
    EXPECT_EQ(m_Controller->CachedTransform(), m_Controller->GetTransform());
    // The registration follows priority and swallowing.
    auto* handler = PelkTouch::TouchDispatcher::Instance()->GetSingleTouchHandler();
    ASSERT_NE(handler->GetBinding(m_Controller), nullptr);
    EXPECT_EQ(handler->GetBinding(m_Controller)->Priority(), 0);
    EXPECT_TRUE(handler->GetBinding(m_Controller)->SwallowsTouches());
    // The binding exists already, so both setters must pass the new value on to it and not only
    // store it for the next registration.
    m_Controller->SetPriority(7);
    m_Controller->SetSwallowTouches(false);
    EXPECT_EQ(handler->GetBinding(m_Controller)->Priority(), 7);
    EXPECT_FALSE(handler->GetBinding(m_Controller)->SwallowsTouches());
    m_Controller->SetEnabled(false);
    EXPECT_EQ(handler->GetBinding(m_Controller), nullptr);
}

TEST_F(DrawingControllerTest, TheComponentsAreRegisteredWithTheirAuthoringDefaults) {
    const Engine::Type* type = Engine::Type::Find("PelkDrawing.DrawingController");
    ASSERT_NE(type, nullptr);
    // The created object is owned here, and the cast below reads it without taking it over.
    auto created = type->CreateWithAuthoringDefaults();
    auto* controller = dynamic_cast<DrawingController*>(created.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Priority(), 0);
    EXPECT_TRUE(controller->SwallowTouches());
    EXPECT_EQ(controller->RenderMode(), DrawingControllerRenderMode::AfterRender);
    for (const char* field : {"m_Priority", "m_RenderMode", "m_SwallowTouches", "m_Surface", "m_Tool"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    auto surface = Engine::Type::Find("PelkDrawing.DrawingSurface")->CreateWithAuthoringDefaults();
    EXPECT_EQ(dynamic_cast<DrawingSurface*>(surface.get())->Color(), Engine::Color::White());
    auto tool = Engine::Type::Find("PelkDrawing.LineDrawingTool")->CreateWithAuthoringDefaults();
    auto* line = dynamic_cast<PelkDrawing::LineDrawingTool*>(tool.get());
    EXPECT_EQ(line->Color(), Engine::Color::Black());
    EXPECT_EQ(line->Options(), PelkDrawing::LineOptions());
    EXPECT_FLOAT_EQ(line->Options().Overdraw, 0.01f);
    EXPECT_FLOAT_EQ(line->Options().VelocityMax, 150.0f);
    EXPECT_FLOAT_EQ(line->Options().WeightMin, 0.1f);
    line->SetColor(Engine::Color::Red());
    // Options hands out a reference, so this changes the tool itself and Reset has something to
    // undo.
    line->Options().WeightMax = 3;
    line->Reset();
    EXPECT_EQ(line->Color(), Engine::Color::Black());
    EXPECT_EQ(line->Options(), PelkDrawing::LineOptions());
    for (const char* name :
         {"PelkDrawing.DrawingControllerRenderMode", "PelkDrawing.DrawingSurface.StartMode", "PelkDrawing.LineOptions"})
        EXPECT_NE(Engine::Type::Find(name), nullptr) << name;
}
