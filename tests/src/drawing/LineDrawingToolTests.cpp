#include "DrawingTestSupport.h"

using namespace DrawingTests;
using Engine::Vector2;
using PelkDrawing::DrawingControllerRenderMode;

namespace {

class LineDrawingToolTest : public DrawingTest {};

} // namespace

TEST_F(LineDrawingToolTest, AStrokePaintsThePictureAlongItsPath) {
    Build();
    Play(Stroke(0, {40, 100}, {160, 100}, 12), 2);
    for (int x = 50; x <= 150; x += 10)
        EXPECT_TRUE(Ink(x, 100)) << x;
    EXPECT_FALSE(Ink(100, 120));
    EXPECT_FALSE(Ink(100, 80));
    EXPECT_FALSE(Ink(20, 100));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}
