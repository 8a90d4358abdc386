#pragma once

#include "src/debug/GraphFormatParams.h"
#include "src/debug/GraphStyle.h"
#include "src/debug/Series.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/gui/GUIStyle.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Material;
}

namespace PelkDebug {

// A small draggable window plotting series of numbers as lines or bars over the game. Each series may sample
// itself once per frame after all other per-frame work. Graphs stack down the screen as they first show.
class Graph : public Engine::Behaviour {
public:
    static constexpr int DefaultMaxSamples = 500;
    using SampleCallback = std::function<float()>;

    // One vertex of a repaint, in screen pixels from the bottom left, for the line material.
    struct Vertex {
        Engine::Vector3 Position;
        Engine::Color Color;
    };

    // This build offers no working factories: callers get no graph.
    static Graph* Create(const std::string& seriesName, GraphStyle style, int maxSamples);
    static Graph* Create(const std::string& seriesName, GraphStyle style, int maxSamples, SampleCallback callback);
    static Graph* Create(const std::string& seriesName, GraphStyle style, int maxSamples, SampleCallback callback,
                         const Engine::Color32& color);

    // Once only.
    void Init(const std::string& title, const std::string& xAxisName, const std::string& yAxisName, int maxSamples);

    // Each returns the new series' index.
    int AddSeries(const std::string& name, GraphStyle style = GraphStyle::Line);
    int AddSeries(const std::string& name, SampleCallback callback, GraphStyle style = GraphStyle::Line);
    int AddSeries(const std::string& name, SampleCallback callback, const Engine::Color32& color);
    int AddSeries(const std::string& name, SampleCallback callback, const Engine::Color32& color, GraphStyle style);
    void RemoveSeries(int index);

    // Ignored for an invalid index; the oldest points go once a series holds MaxSamples (when above 0).
    void AddPoint(int seriesIndex, const Engine::Vector2& point);
    // x is the engine's time in seconds.
    void AddPoint(int seriesIndex, float y);
    void AddPoint(int seriesIndex, float x, float y);
    void AddPoint(const Engine::Vector2& point) { AddPoint(0, point); }
    void AddPoint(float y) { AddPoint(0, y); }
    void AddPoint(float x, float y) { AddPoint(0, x, y); }

    void SetYAxisRange(float min, float max);
    void SetAutoYAxisRange();

    // An empty format for an invalid index; the setters ignore one.
    SeriesFormatParams GetSeriesFormat(int index) const;
    void SetSeriesFormat(int index, const SeriesFormatParams& format);
    void SetSeriesName(int index, const std::string& name);
    void SetSeriesStyle(int index, GraphStyle style);
    void SetSeriesColor(int index, const Engine::Color32& color);
    void SetSeriesSampleCallback(int index, SampleCallback callback);

    int SeriesCount() const { return static_cast<int>(m_SeriesList.size()); }
    int MaxSamples() const { return m_MaxSamples; }
    GraphFormatParams* Format() { return m_Format ? &*m_Format : nullptr; }
    const Engine::Rect& GuiRect() const { return m_GuiRect; }
    void SetGuiRect(const Engine::Rect& rect) { m_GuiRect = rect; }
    const Engine::Rect& GraphRect() const { return m_GraphRect; }
    bool IsInitialized() const { return m_IsInitialized; }
    const std::vector<Series>& SeriesList() const { return m_SeriesList; }
    static int FocusedWindowId() { return s_FocusedWindowId; }
    static float NextWindowStartY() { return s_NextWindowStartY; }
    int WindowId() const { return GetInstanceID(); }
    // 1 for the focused graph, 0 for the others.
    int Z() const { return WindowId() == s_FocusedWindowId ? 1 : 0; }
    const Engine::GUIStyle& WindowStyle();
    static const Engine::Asset<Engine::Material>& LineMaterial();

    // The last repaint's line segments (vertex pairs) and bar quads (four vertices each), kept for checks.
    const std::vector<Vertex>& LineVertices() const { return m_LineVertices; }
    const std::vector<Vertex>& QuadVertices() const { return m_QuadVertices; }
    // Builds the vertex lists for the current points and GraphRect.
    void BuildVertices();

    static void ResetStatics();

protected:
    void Start() override;
    void OnGUI() override;

private:
    void DrawWindow(int id);
    void Render();
    Engine::Routine AutoSample();
    Series* Find(int index);

    int m_MaxSamples = DefaultMaxSamples;
    std::vector<Series> m_SeriesList;
    std::optional<GraphFormatParams> m_Format;
    Engine::Rect m_GuiRect;
    Engine::Rect m_GraphRect;
    bool m_IsInitialized = false;
    std::optional<Engine::GUIStyle> m_WindowStyle;
    std::vector<Vertex> m_LineVertices;
    std::vector<Vertex> m_QuadVertices;

    static inline int s_FocusedWindowId = 0;
    static inline float s_NextWindowStartY = 0.0f;
    static inline Engine::Asset<Engine::Material> s_LineMaterial;
};

} // namespace PelkDebug
