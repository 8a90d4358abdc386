#include "MapTest.h"

#include "src/biz/Controller.h"
#include "src/biz/Native.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/NativePlugins.h"

namespace {

class NativeTest : public Support::MapTest {};

TEST_F(NativeTest, TheOverlayReachesItsNativeBridgeBelowIt) {
    Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039c1", "root": {"name": "Overlay",
        "components": [{"type": "PelkBiz.Controller"}],
        "children": [{"name": "Native", "components": [{"type": "PelkBiz.Native"}]}]}})");
    PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
    ASSERT_NE(controller, nullptr);
    PelkBiz::Native* native = controller->Native();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetGameObject()->Name(), "Native");
    EXPECT_EQ(controller->Native(), native);
    EXPECT_EQ(native->OperatingSystemVersion(), std::to_string(Engine::DesktopPlugins::OsVersion));
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::DeviceInfoClass, "getOSVersion"), 1u);
    native->Region();
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::DeviceInfoClass, "getCountry"), 1u);
}

TEST_F(NativeTest, AfterQuitNoOverlayIsMade) {
    Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039c2", "root": {"name": "Overlay",
        "components": [{"type": "PelkBiz.Controller"}]}})");
    Engine::Application::Quit();
    Step();
    EXPECT_EQ(PelkBiz::Controller::Instance(), nullptr);
}

} // namespace
