/*
 * Plots series of numbers in small windows, each window holding its own series, format and sample
 * limit. Points arrive through AddPoint, either from a caller or from the routine begun in Start,
 * which polls the series' callbacks. OnGUI places the window and derives the plotting area from
 * it; the window's repaint then turns the stored points into line and quad vertices and sends them
 * to GL. Focus, the next free starting height and the line material are shared between graphs.
 * Init has to come before AddSeries, because it empties the series list.
 */
#include "src/debug/Graph.h"

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIEvent.h"
#include "engine/input/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/EndOfFrame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

ENGINE_TYPE(PelkDebug::GraphStyle, "PelkDebug.GraphStyle") {
    type.Value("Line", Self::Line).Value("Bar", Self::Bar);
}

ENGINE_TYPE(PelkDebug::Graph, "PelkDebug.Graph") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

ENGINE_STATIC_RESET(Graph::ResetStatics);

namespace {

constexpr float WindowHeight = 100.0f;
constexpr float InsetSide = 8.0f;
constexpr float InsetTop = 18.0f;
constexpr int BarPixels = 6;

// One pixel is enough for a flat background, since the GUI stretches it over the window.
Engine::Asset<Engine::Texture2D> PixelTexture(const Engine::Color32& color) {
    auto texture = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA32, false);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return texture;
}

} // namespace

// Affects the shared state only: a graph that already has a window rect keeps its place, while the
// next one to be placed starts at the top again.
void Graph::ResetStatics() {
    s_FocusedWindowId = 0;
    s_NextWindowStartY = 0.0f;
    s_LineMaterial.reset();
}

Graph* Graph::Create(const std::string&, GraphStyle, int) {
    return nullptr;
}

Graph* Graph::Create(const std::string&, GraphStyle, int, SampleCallback) {
    return nullptr;
}

Graph* Graph::Create(const std::string&, GraphStyle, int, SampleCallback, const Engine::Color32&) {
    return nullptr;
}

// Only the first call counts; later ones return without touching title, labels or limit. Once
// Start has run, the default limit of 500 is therefore fixed for a graph nobody initialised
// earlier.
void Graph::Init(const std::string& title, const std::string& xAxisName, const std::string& yAxisName, int maxSamples) {
    if (m_IsInitialized) return;
    m_SeriesList.clear();
    m_Format.emplace(title, xAxisName, yAxisName);
    m_MaxSamples = maxSamples;
    m_IsInitialized = true;
}

void Graph::Start() {
    if (!m_IsInitialized) {
        const std::string& name = GetGameObject()->Name();
        Init(name, "X", name, DefaultMaxSamples);
    }
    StartRoutine(AutoSample());
}

// Runs without an end of its own. The series count is read afresh on each pass, so a series added
// between frames is sampled from the next frame end on. Sampled points get the engine time as x
// through the two-argument AddPoint.
Engine::Routine Graph::AutoSample() {
    while (true) {
        co_await Engine::EndOfFrame();
        for (int i = 0; i < SeriesCount(); ++i) {
            const Series& series = m_SeriesList[static_cast<size_t>(i)];
            // An empty callback marks a series that is fed by hand.
            if (series.AutoSampleCallback) AddPoint(i, series.AutoSampleCallback());
        }
    }
}

// The pointer leads into the vector's storage, so it holds only until a series is added or
// removed. Null stands for an index out of range, which the setters, AddPoint and RemoveSeries all
// turn into doing nothing.
Series* Graph::Find(int index) {
    return index >= 0 && index < SeriesCount() ? &m_SeriesList[static_cast<size_t>(index)] : nullptr;
}

int Graph::AddSeries(const std::string& name, GraphStyle style) {
    return AddSeries(name, SampleCallback(), style);
}

int Graph::AddSeries(const std::string& name, SampleCallback callback, GraphStyle style) {
    // Before Init there is no format to step through the colours, so the first automatic colour is
    // used each time.
    const Engine::Color32 color = m_Format ? m_Format->NextAutoColor() : GraphFormatParams::AutoColors[0];
    return AddSeries(name, std::move(callback), color, style);
}

int Graph::AddSeries(const std::string& name, SampleCallback callback, const Engine::Color32& color) {
    return AddSeries(name, std::move(callback), color, GraphStyle::Line);
}

int Graph::AddSeries(const std::string& name, SampleCallback callback, const Engine::Color32& color, GraphStyle style) {
    const int index = SeriesCount();
    Series series;
    series.Format = SeriesFormatParams{name, color, style};
    series.AutoSampleCallback = std::move(callback);
    // Reserving the whole limit up front spares reallocations while the series fills; with a limit
    // of 0 or less the data grows freely.
    if (m_MaxSamples > 0) series.Data.reserve(static_cast<size_t>(m_MaxSamples));
    m_SeriesList.push_back(std::move(series));
    return index;
}

// Series behind the removed one move down by one index, so indices held by callers go stale: after
// removing 0, the former series 2 is found at 1.
void Graph::RemoveSeries(int index) {
    if (Find(index)) m_SeriesList.erase(m_SeriesList.begin() + index);
}

void Graph::AddPoint(int seriesIndex, const Engine::Vector2& point) {
    Series* series = Find(seriesIndex);
    if (!series) return;
    std::vector<Engine::Vector2>& data = series->Data;
    // Trimming happens before the append, leaving room for exactly one point. With 500 points and
    // a limit of 500, 500 - 500 + 1 = 1 point is erased from the front, and the append brings the
    // size back to 500.
    if (m_MaxSamples > 0 && static_cast<int>(data.size()) >= m_MaxSamples)
        data.erase(data.begin(), data.begin() + (static_cast<std::ptrdiff_t>(data.size()) - m_MaxSamples + 1));
    data.push_back(point);
}

void Graph::AddPoint(int seriesIndex, float y) {
    AddPoint(seriesIndex, Engine::Vector2(Engine::Time::Time(), y));
}

void Graph::AddPoint(int seriesIndex, float x, float y) {
    AddPoint(seriesIndex, Engine::Vector2(x, y));
}

// Has no effect before Init, as the range lives in the format. The range is still widened to
// include zero when drawn, so 20 to 50 is plotted as 0 to 50.
void Graph::SetYAxisRange(float min, float max) {
    if (!m_Format) return;
    m_Format->UseManualYAxisRange = true;
    m_Format->ManualYAxisRange = Engine::Vector2(min, max);
}

void Graph::SetAutoYAxisRange() {
    if (m_Format) m_Format->UseManualYAxisRange = false;
}

SeriesFormatParams Graph::GetSeriesFormat(int index) const {
    return index >= 0 && index < SeriesCount() ? m_SeriesList[static_cast<size_t>(index)].Format : SeriesFormatParams();
}

// Replaces name, colour and style together; the points and the sample callback stay.
void Graph::SetSeriesFormat(int index, const SeriesFormatParams& format) {
    if (Series* series = Find(index)) series->Format = format;
}

void Graph::SetSeriesName(int index, const std::string& name) {
    if (Series* series = Find(index)) series->Format.Name = name;
}

void Graph::SetSeriesStyle(int index, GraphStyle style) {
    if (Series* series = Find(index)) series->Format.Style = style;
}

void Graph::SetSeriesColor(int index, const Engine::Color32& color) {
    if (Series* series = Find(index)) series->Format.PrimaryColor = color;
}

// An empty callback stops the automatic sampling but keeps the points gathered so far.
void Graph::SetSeriesSampleCallback(int index, SampleCallback callback) {
    if (Series* series = Find(index)) series->AutoSampleCallback = std::move(callback);
}

// Built on first use and then kept for this graph. The background is fainter at rest (alpha 64)
// than when hovered, active or focused (alpha 128); those three states share one texture.
const Engine::GUIStyle& Graph::WindowStyle() {
    if (!m_WindowStyle) {
        m_WindowStyle.emplace();
        m_WindowStyle->normal.background = PixelTexture(Engine::Color32(128, 128, 128, 64));
        const Engine::Asset<Engine::Texture2D> lit = PixelTexture(Engine::Color32(128, 128, 128, 128));
        m_WindowStyle->hover.background = lit;
        m_WindowStyle->active.background = lit;
        m_WindowStyle->focused.background = lit;
    }
    return *m_WindowStyle;
}

// Made on first use and shared by all graphs; after ResetStatics the next call makes a new one.
const Engine::Asset<Engine::Material>& Graph::LineMaterial() {
    if (!s_LineMaterial) {
        s_LineMaterial = Engine::Material::Create(Engine::Shader::DefaultName);
        s_LineMaterial->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        s_LineMaterial->SetFloat("_SrcBlend", 5.0f);
        s_LineMaterial->SetFloat("_DstBlend", 10.0f);
        s_LineMaterial->SetFloat("_Cull", 0.0f);
    }
    return s_LineMaterial;
}

void Graph::OnGUI() {
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    // A zero width means the window has not been placed yet. A rect given earlier through
    // SetGuiRect with a real width is kept and takes no slot in the stack.
    if (m_GuiRect.width == 0.0f) {
        m_GuiRect = Engine::Rect(0.0f, s_NextWindowStartY, static_cast<float>(Engine::Screen::Width()), WindowHeight);
        // Wraps to the top when the stack passes the bottom: at a screen height of 250 the windows
        // start at 0, 100, 200 and then 300 mod 250 = 50. A zero height is caught first because
        // fmod by zero gives NaN.
        s_NextWindowStartY = screenHeight > 0.0f ? std::fmod(s_NextWindowStartY + WindowHeight, screenHeight) : 0.0f;
    }
    Engine::GUI::SetDepth(Z());
    // The returned rect carries any dragging, so it must be stored or the window would spring
    // back.
    m_GuiRect = Engine::GUI::Window(
        WindowId(), m_GuiRect, [this](int id) { DrawWindow(id); },
        Engine::GUIContent(m_Format ? m_Format->Title : std::string()), WindowStyle());
    // The plotting area in screen pixels, from the bottom: the GUI draws these windows untransformed.
    const float left = m_GuiRect.x + InsetSide, right = m_GuiRect.x + m_GuiRect.width - InsetSide;
    const float top = m_GuiRect.y + InsetTop, bottom = m_GuiRect.y + m_GuiRect.height - InsetSide;
    // GUI y grows downwards and GL y upwards, hence the flip. A window at y 0 with height 100 on a
    // 600 pixel screen has top 18 and bottom 92, giving a plot that starts at 600 - 92 = 508 and
    // is 74 high.
    m_GraphRect = Engine::Rect(left, screenHeight - bottom, right - left, bottom - top);
}

void Graph::DrawWindow(int id) {
    // Dragging is handled before the event type is read, so that an event it consumes shows up as
    // Used and gives this window the focus. Drawing is limited to repaint events, as the GUI also
    // calls in for layout and input.
    Engine::GUI::DragWindow();
    Engine::GUIEvent& event = Engine::GUIEvent::Current();
    if (event.Type() == Engine::EventType::Used) s_FocusedWindowId = id;
    if (event.Type() == Engine::EventType::Repaint) Render();
}

// Rebuilds both lists from scratch in three steps: column width and number of visible points, then
// the y range, then the geometry. A point's x is not used; points are spaced evenly in the order
// they were added.
void Graph::BuildVertices() {
    m_LineVertices.clear();
    m_QuadVertices.clear();
    const Engine::Rect& area = m_GraphRect;
    int bars = 0;
    for (const Series& series : m_SeriesList)
        if (series.Format.Style == GraphStyle::Bar) ++bars;
    // Without a sample limit the columns are as narrow as the bars allow.
    const int perSample =
        m_MaxSamples > 0 ? static_cast<int>(std::floor(area.width / static_cast<float>(m_MaxSamples))) : 0;
    // Leaves 6 pixels for each bar series plus 6 spare, so the width is never zero and the
    // division below is defined. With an area 284 wide, 500 samples and no bars, perSample is 0,
    // the column is 6 and 47 points are visible; two bar series make it 18 and 15.
    const int pixelsPerPoint = std::max(perSample, BarPixels * bars + BarPixels);
    const int visible = std::max(0, static_cast<int>(std::floor(area.width / static_cast<float>(pixelsPerPoint))));

    // Starting from inverted limits lets the first point replace both.
    float minY = FLT_MAX, maxY = -FLT_MAX;
    if (m_Format && m_Format->UseManualYAxisRange) {
        minY = m_Format->ManualYAxisRange.x;
        maxY = m_Format->ManualYAxisRange.y;
    } else {
        for (const Series& series : m_SeriesList) {
            // Only the newest points that fit count, so an old peak stops flattening the plot once
            // it has scrolled out.
            const size_t from = series.Data.size() > static_cast<size_t>(visible)
                                    ? series.Data.size() - static_cast<size_t>(visible)
                                    : 0;
            for (size_t i = from; i < series.Data.size(); ++i) {
                minY = std::min(minY, series.Data[i].y);
                maxY = std::max(maxY, series.Data[i].y);
            }
        }
    }
    // Pulls zero into the range, since the x axis and the feet of the bars lie there: 20 to 50
    // becomes 0 to 50, -8 to -3 becomes -8 to 0, and -2 to 5 stays.
    if (minY > 0.0f)
        minY = 0.0f;
    else if (maxY < 0.0f)
        maxY = 0.0f;
    const float range = maxY - minY;
    // With an empty range every point lies on the bottom edge (0 / 0 has no height).
    const auto height = [&](float y) {
        const float fraction = range != 0.0f ? (y - minY) / range : 0.0f;
        return area.y + area.height * fraction;
    };
    const float z = static_cast<float>(Z());
    // With a range of -2 to 6 and an area 80 high, zero lies at 2 / 8 of the height, 20 pixels
    // above the bottom.
    const float zeroY = height(0.0f);
    const Engine::Color xColor =
        m_Format ? Engine::Color(m_Format->XAxis.LineColor) : Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    const Engine::Color yColor = m_Format ? Engine::Color(m_Format->YAxis.LineColor) : xColor;
    m_LineVertices.push_back({{area.x, zeroY, z}, xColor});
    m_LineVertices.push_back({{area.x + area.width, zeroY, z}, xColor});
    m_LineVertices.push_back({{area.x, area.y, z}, yColor});
    m_LineVertices.push_back({{area.x, area.y + area.height, z}, yColor});

    const float columnWidth = static_cast<float>(pixelsPerPoint);
    // Whole-pixel division, with one share more than there are bars. Two bars in an 18 pixel
    // column are 6 wide and span 3 to 9 and 9 to 15, leaving half a bar free at either side.
    const float barWidth = static_cast<float>(pixelsPerPoint / (bars + 1));
    const float rightEdge = std::floor(area.x + area.width);
    int barIndex = 0;
    for (const Series& series : m_SeriesList) {
        const Engine::Color color = series.Format.PrimaryColor;
        const size_t n = series.Data.size();
        const bool isBar = series.Format.Style == GraphStyle::Bar;
        // Counted before the check for empty data, so a bar series without points keeps its slot
        // and the others don't shift when it gets some.
        const int k = isBar ? barIndex++ : 0;
        if (n == 0) continue;
        const size_t shown = std::min(static_cast<size_t>(visible), n);
        // Aligns the columns to the right, with the newest point in the last one.
        const float x0 = rightEdge - columnWidth * static_cast<float>(shown);
        if (isBar) {
            const float spanLeft = (static_cast<float>(k) + 0.5f) * barWidth;
            const float spanRight = (static_cast<float>(k) + 1.5f) * barWidth;
            for (size_t i = 0; i < shown; ++i) {
                const float column = x0 + columnWidth * static_cast<float>(i);
                const float top = height(series.Data[n - shown + i].y);
                // The corners run round the bar. A negative value puts top below zeroY, so the bar
                // hangs under the axis and its winding is reversed.
                m_QuadVertices.push_back({{column + spanLeft, top, z}, color});
                m_QuadVertices.push_back({{column + spanLeft, zeroY, z}, color});
                m_QuadVertices.push_back({{column + spanRight, zeroY, z}, color});
                m_QuadVertices.push_back({{column + spanRight, top, z}, color});
            }
        } else if (series.Format.Style == GraphStyle::Line) {
            // Starts one point before the visible ones, because n points make only n - 1 segments.
            // With 100 points and 47 columns, first is 52 and the 47 segments from 52 to 99 reach
            // the right edge. A single point draws nothing.
            const size_t first = n > static_cast<size_t>(visible) ? n - static_cast<size_t>(visible) - 1 : 0;
            for (size_t i = first; i + 1 < n; ++i) {
                const float x = x0 + columnWidth * static_cast<float>(i - first);
                m_LineVertices.push_back({{x, height(series.Data[i].y), z}, color});
                m_LineVertices.push_back({{x + columnWidth, height(series.Data[i + 1].y), z}, color});
            }
        }
    }
}

// The lists are rebuilt before the material is tried, so they are current even when the pass fails
// and nothing is drawn. The pixel matrix matches the units of the plotting area, and the push and
// pop keep it from leaking into later drawing.
void Graph::Render() {
    BuildVertices();
    if (!LineMaterial()->SetPass()) return;
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix();
    Engine::GL::Begin(Engine::GL::LINES);
    for (const Vertex& vertex : m_LineVertices) {
        Engine::GL::Color(vertex.Color);
        Engine::GL::Vertex(vertex.Position);
    }
    Engine::GL::End();
    Engine::GL::Begin(Engine::GL::QUADS);
    for (const Vertex& vertex : m_QuadVertices) {
        Engine::GL::Color(vertex.Color);
        Engine::GL::Vertex(vertex.Position);
    }
    Engine::GL::End();
    Engine::GL::PopMatrix();
}

} // namespace PelkDebug
