/*
 * Checks a Graph component by the series it stores and the vertices it builds from them. A typical
 * test makes a graph on its own game object, adds points by hand or through callbacks, runs a
 * frame and reads the result. Pixel expectations rest on the 1920 by 1080 screen of the fixture
 * unless a test sets its own. The plot area is measured from the bottom of the screen, the GUI
 * rectangle from the top.
 */
#include "EngineTest.h"

#include "src/debug/Graph.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"

#include <cmath>

namespace {

using PelkDebug::Graph;
using PelkDebug::GraphFormatParams;
using PelkDebug::GraphStyle;

class GraphTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host().SetScreen(1920, 1080);
    }
    // The graph is set up when the component starts, so a frame has to pass before it is used. The
    // object's name becomes the title and the name of the y axis.
    Graph* Make(const std::string& name = "Speed") {
        Graph* graph = Engine::GameObject::Create(name)->AddComponent<Graph>();
        Step();
        return graph;
    }
};

TEST_F(GraphTest, StartingInitialisesOnceAfterTheObjectAndTheFactoriesGiveNoGraph) {
    Graph* graph = Make("Speed");
    ASSERT_TRUE(graph->IsInitialized());
    EXPECT_EQ(graph->Format()->Title, "Speed");
    EXPECT_EQ(graph->Format()->XAxis.Name, "X");
    EXPECT_EQ(graph->Format()->YAxis.Name, "Speed");
    EXPECT_EQ(graph->MaxSamples(), Graph::DefaultMaxSamples);
    graph->Init("Other", "a", "b", 10);
    EXPECT_EQ(graph->Format()->Title, "Speed");
    EXPECT_EQ(GraphFormatParams("T", "Y").XAxis.Name, "Time");
    EXPECT_EQ(GraphFormatParams("T", "Y").YAxis.LineColor, Engine::Color32(128, 128, 128, 255));
    EXPECT_EQ(Graph::Create("s", GraphStyle::Line, 10), nullptr);
    EXPECT_EQ(Graph::Create("s", GraphStyle::Bar, 10, [] { return 1.0f; }), nullptr);
    EXPECT_EQ(Graph::Create(
                  "s", GraphStyle::Bar, 10, [] { return 1.0f; }, Engine::Color32(1, 2, 3, 4)),
              nullptr);
}

TEST_F(GraphTest, SeriesKeepTheNewestPointsAndAnInvalidIndexChangesNothing) {
    Graph* graph = Make();
    EXPECT_EQ(graph->AddSeries("a"), 0);
    EXPECT_EQ(graph->AddSeries("b", GraphStyle::Bar), 1);
    // Points added without an index go to series 0. Of 600 points the 100 oldest, x = 0 to 99, are
    // pushed out, which leaves 500 running from 100 to 599.
    for (int i = 0; i < 600; ++i)
        graph->AddPoint(static_cast<float>(i), 1.0f);
    ASSERT_EQ(graph->SeriesList()[0].Data.size(), 500u);
    EXPECT_EQ(graph->SeriesList()[0].Data.front().x, 100.0f);
    EXPECT_EQ(graph->SeriesList()[0].Data.back().x, 599.0f);

    const PelkDebug::SeriesFormatParams before = graph->GetSeriesFormat(1);
    // Indices 0 and 1 exist, so -1 and 2 are the nearest ones outside on either side.
    for (const int bad : {-1, 2}) {
        graph->AddPoint(bad, 1.0f, 2.0f);
        graph->SetSeriesName(bad, "x");
        graph->SetSeriesStyle(bad, GraphStyle::Line);
        graph->SetSeriesColor(bad, Engine::Color32(1, 1, 1, 1));
        graph->SetSeriesFormat(bad, {});
        graph->SetSeriesSampleCallback(bad, [] { return 0.0f; });
        graph->RemoveSeries(bad);
        const PelkDebug::SeriesFormatParams empty = graph->GetSeriesFormat(bad);
        EXPECT_EQ(empty.Name, "");
        EXPECT_EQ(empty.PrimaryColor, Engine::Color32(0, 0, 0, 0));
        EXPECT_EQ(empty.Style, GraphStyle::Line);
    }
    EXPECT_EQ(graph->SeriesCount(), 2);
    EXPECT_TRUE(graph->SeriesList()[1].Data.empty());
    EXPECT_EQ(graph->GetSeriesFormat(1).Name, before.Name);
    EXPECT_EQ(graph->GetSeriesFormat(1).Style, GraphStyle::Bar);
    // Removing a series moves the later ones down, so b now answers to index 0.
    graph->RemoveSeries(0);
    EXPECT_EQ(graph->GetSeriesFormat(0).Name, "b");
}

TEST_F(GraphTest, TheThirteenthAutomaticColourIsTheFirst) {
    GraphFormatParams format("T", "X", "Y");
    const Engine::Color32 first = format.NextAutoColor();
    EXPECT_EQ(first, Engine::Color32(255, 0, 0, 192));
    EXPECT_EQ(format.NextAutoColor(), Engine::Color32(0, 0, 255, 192));
    // Two colours are taken already; ten more use up the twelve, so the next call starts over.
    for (int i = 2; i < 12; ++i)
        format.NextAutoColor();
    EXPECT_EQ(format.NextAutoColor(), first);
}

TEST_F(GraphTest, CallbacksSampleOncePerFrameAtTheEngineTime) {
    Graph* graph = Make();
    float value = 3.0f;
    graph->AddSeries("v", [&] { return value; });
    graph->AddSeries("none");
    // The callback reads value by reference, so the first frame samples 3 and the second 4.
    Step();
    value = 4.0f;
    Step();
    const auto& data = graph->SeriesList()[0].Data;
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1].y, 4.0f);
    EXPECT_FLOAT_EQ(data[1].x, Engine::Time::Time());
    EXPECT_TRUE(graph->SeriesList()[1].Data.empty());
}

TEST_F(GraphTest, GraphsStackDownTheScreenAndWrap) {
    Host().SetScreen(800, 300);
    std::vector<Graph*> graphs;
    for (int i = 0; i < 4; ++i)
        graphs.push_back(Make("G" + std::to_string(i)));
    // Each graph is 100 high, so three fill the 300 pixels and the fourth starts at the top again.
    const std::vector<float> tops = {0, 100, 200, 0};
    for (size_t i = 0; i < graphs.size(); ++i) {
        EXPECT_EQ(graphs[i]->GuiRect().y, tops[i]) << i;
        EXPECT_EQ(graphs[i]->GuiRect().width, 800.0f);
    }
    // The second graph spans 100 to 200 from the top. The plot keeps 8 pixels free at the left,
    // right and bottom and 18 at the top: 100 - 18 - 8 = 74, with its bottom edge at 192 from the
    // top.
    const Engine::Rect area = graphs[1]->GraphRect();
    EXPECT_EQ(area.x, 8.0f);
    EXPECT_EQ(area.width, 784.0f);
    EXPECT_EQ(area.height, 74.0f);
    EXPECT_EQ(area.y, 300.0f - 192.0f) << "the bottom edge, from the screen's bottom";
}

// The x axis is the first line: at the height of y = 0 within the y range.
TEST_F(GraphTest, TheXAxisSitsWhereZeroFallsAndAnEmptyRangeKeepsPointsOnTheBottom) {
    struct Case {
        std::vector<float> ys;
        bool axisOnTop;
    };
    // With only positive values zero falls at the bottom, with only negative ones at the top. Two
    // zeros give a range of no height, and dividing by it would yield positions that are not
    // finite.
    for (const Case& c : std::vector<Case>{{{1, 5, 3}, false}, {{-1, -5, -3}, true}, {{0, 0}, false}}) {
        Graph* graph = Make();
        graph->AddSeries("v");
        for (const float y : c.ys)
            graph->AddPoint(0.0f, y);
        Step();
        const Engine::Rect area = graph->GraphRect();
        ASSERT_GE(graph->LineVertices().size(), 4u);
        EXPECT_EQ(graph->LineVertices()[0].Position.y, c.axisOnTop ? area.y + area.height : area.y) << c.ys[0];
        for (const auto& vertex : graph->LineVertices())
            EXPECT_TRUE(std::isfinite(vertex.Position.y));
        if (c.ys[0] == 0.0f) {
            EXPECT_EQ(graph->LineVertices().back().Position.y, area.y);
        }
    }
}

TEST_F(GraphTest, BarsOfTwoSeriesStandSideBySideInEighteenPixelColumns) {
    Graph* graph = Make();
    graph->AddSeries("a", GraphStyle::Bar);
    graph->AddSeries("b", GraphStyle::Bar);
    graph->AddSeries("c", GraphStyle::Line);
    for (const int series : {0, 1, 2})
        graph->AddPoint(series, 0.0f, 2.0f);
    // The 4 stretches the shared y range to 0 to 4, so the bars of value 2 reach half the height.
    graph->AddPoint(2, 0.0f, 4.0f);
    Step();
    const auto& quads = graph->QuadVertices();
    ASSERT_EQ(quads.size(), 8u);
    // An 18 pixel column holds a gap of 3, a bar of 6 for each of the two bar series and another
    // 3. The area ends at 8 + 1904 = 1912, so the first bar starts at 1897.
    const float right = std::floor(graph->GraphRect().x + graph->GraphRect().width);
    EXPECT_EQ(quads[0].Position.x, right - 18.0f + 3.0f) << "top left of the first bar";
    EXPECT_EQ(quads[2].Position.x - quads[0].Position.x, 6.0f);
    EXPECT_EQ(quads[4].Position.x, quads[2].Position.x) << "the second bar starts where the first ends";
    EXPECT_EQ(quads[6].Position.x - quads[4].Position.x, 6.0f);
    EXPECT_EQ(quads[1].Position.y, graph->GraphRect().y) << "from the zero line";
    EXPECT_EQ(quads[0].Position.y, graph->GraphRect().y + graph->GraphRect().height / 2.0f);
    // The line's two points: a short series ends one column before the right edge.
    const auto& lines = graph->LineVertices();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4].Position.x, right - 36.0f);
    EXPECT_EQ(lines[5].Position.x, right - 18.0f);
}

TEST_F(GraphTest, ALongLineStartsWithThePointBeforeTheVisibleOnesAndEndsAtTheRightEdge) {
    Graph* graph = Make();
    graph->AddSeries("v");
    for (int i = 0; i < 500; ++i)
        graph->AddPoint(static_cast<float>(i), static_cast<float>(i));
    Step();
    // 1904 pixels: 6 per point (the floor is 3), 317 visible.
    const auto& lines = graph->LineVertices();
    // 1904 / 6 gives 317 whole steps, and so 317 segments of two vertices after the four of the
    // axes. They need 318 points: the extra one sits just before the visible ones, at right -
    // 1902.
    ASSERT_EQ(lines.size(), 4u + 2u * 317u);
    const float right = std::floor(graph->GraphRect().x + graph->GraphRect().width);
    EXPECT_EQ(lines[4].Position.x, right - 6.0f * 317.0f);
    EXPECT_EQ(lines.back().Position.x, right);
    // The newest value, 499, is the largest and so touches the top edge.
    EXPECT_EQ(lines.back().Position.y, graph->GraphRect().y + graph->GraphRect().height);
}

} // namespace
