/*
 * Checks two sources of machine facts, system information and memory counters, which share one
 * pattern. Get() reads a set of values, Set() puts a whole set in their place and Reset() goes
 * back to the real ones. Real values differ between machines, so they are checked by relation or
 * for being present, while replaced ones are compared exactly.
 */
#include "EngineTest.h"

#include "engine/native/DesktopPlugins.h"
#include "engine/native/MemoryCounters.h"
#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"

#include <thread>

using Engine::MemoryCounters;
using Engine::NativePlugins;
using Engine::SystemInfo;

namespace {

class SystemInfoTest : public Support::EngineTest {};

TEST_F(SystemInfoTest, TheMachineAnswersUntilATestReplacesAValue) {
    const SystemInfo::Values machine = SystemInfo::Get();
    EXPECT_EQ(machine.graphicsDeviceName, "software") << "headless draws with SDL's software renderer";
    EXPECT_NE(machine.deviceModel.find("Desktop "), std::string::npos);
    EXPECT_FALSE(machine.deviceName.empty());
    EXPECT_FALSE(machine.operatingSystem.empty());
    EXPECT_GT(machine.systemMemorySize, 0);
    EXPECT_EQ(machine.graphicsMemorySize, 0) << "unknown on the desktop";
    EXPECT_EQ(machine.processorCount, static_cast<int>(std::thread::hardware_concurrency()));

    // The slow-device renderer: what SystemInfo and the GL string query of the plug-in bridge both answer.
    SystemInfo::Values slow = machine;
    // Set() takes a complete set, so the test changes two fields of a copy. The device model
    // compared below shows that the other fields carry over.
    slow.graphicsDeviceName = "PowerVR SGX 540";
    slow.processorCount = 1;
    SystemInfo::Set(slow);
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "PowerVR SGX 540");
    EXPECT_EQ(SystemInfo::ProcessorCount(), 1);
    EXPECT_EQ(SystemInfo::DeviceModel(), machine.deviceModel);
    // The plug-in bridge has to give the replaced name too, so both ways of asking agree.
    const auto renderer = NativePlugins::Get().CallStatic(Engine::DesktopPlugins::Gles10, "glGetString", {0x1F01});
    ASSERT_TRUE(renderer.Ok()) << renderer.error;
    EXPECT_EQ(renderer.value.AsString(), "PowerVR SGX 540");
    // The other query code gets an empty text, not the renderer name.
    EXPECT_EQ(NativePlugins::Get().CallStatic(Engine::DesktopPlugins::Gles10, "glGetString", {0x1F00}).value.AsString(),
              "");

    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "software");
}

TEST_F(SystemInfoTest, MemoryCountersReadTheHeapOrWhatATestPutsInPlace) {
    const MemoryCounters::Values heap = MemoryCounters::Get();
    EXPECT_GE(heap.totalAllocated, 0) << "0 where the allocator does not tell (the sanitizers replace the C heap)";
    // Memory in use is part of what is reserved, so this holds whatever the real figures are.
    EXPECT_GE(heap.totalReserved, heap.usedHeapSize);
    EXPECT_GE(heap.totalUnusedReserved, 0);
    // Four different roles in a fixed order: the first value is read back as allocated, the last
    // as used heap.
    MemoryCounters::Set({4096, 8192, 4096, 2048});
    EXPECT_EQ(MemoryCounters::TotalAllocated(), 4096);
    EXPECT_EQ(MemoryCounters::UsedHeapSize(), 2048);
    MemoryCounters::Reset();
    // The real figure cannot be known here, so the test only asks that the replaced 8192 is gone.
    EXPECT_NE(MemoryCounters::TotalReserved(), 8192);
}

} // namespace
