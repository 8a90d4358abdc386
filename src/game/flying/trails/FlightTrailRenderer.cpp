/*
 * Records the path of its transform as timed points and draws them as triangle strips from the
 * oldest point to the newest. A draw goes through RenderInto: Init makes the point buffer and the
 * material, NewPoint adds a point after enough movement, DrawPoints builds the strips and
 * RemoveOldPoints drops what has expired. The strips share m_StripPositions and m_StripColors as
 * scratch space, so one must be flushed before the next begins. Clear throws points and material
 * away, and the next draw makes them again.
 */
#include "src/game/flying/trails/FlightTrailRenderer.h"

#include "src/game/DeviceUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

using Trail = Aerivo::Flying::Trails::FlightTrailRenderer;

ENGINE_TYPE(Trail::ParameterMode, "Aerivo.Flying.Trails.FlightTrailRenderer.ParameterMode") {
    type.Value("Age", Self::Age).Value("Index", Self::Index);
}

ENGINE_TYPE(Trail::StripDrawMode, "Aerivo.Flying.Trails.FlightTrailRenderer.StripDrawMode") {
    type.Value("Strips", Self::Strips).Value("Bands", Self::Bands);
}

ENGINE_TYPE(Trail::ColourMode, "Aerivo.Flying.Trails.FlightTrailRenderer.ColourMode") {
    type.Value("Colour", Self::Colour).Value("Gradient", Self::Gradient);
}

ENGINE_TYPE(Trail::TrailParams, "Aerivo.Flying.Trails.FlightTrailRenderer.TrailParams") {
    type.Field("ParamMode", &Self::ParamMode).Field("Width", &Self::Width).Field("Duration", &Self::Duration);
}

// Length is a share of the ribbon parameter, which runs from 0 to 1, not a distance in the world:
// 0.25 covers a quarter of that range.
ENGINE_TYPE(Trail::StripBand, "Aerivo.Flying.Trails.FlightTrailRenderer.StripBand") {
    type.Field("Colour", &Self::Colour).Field("Length", &Self::Length);
}

// WidthRange places a strip across the ribbon, with -1 and 1 as its two edges and 0 as its middle
// line.
ENGINE_TYPE(Trail::StripParams, "Aerivo.Flying.Trails.FlightTrailRenderer.StripParams") {
    type.Field("DrawMode", &Self::DrawMode)
        .Field("m_Color", &Self::m_Color)
        .Field("WidthRange", &Self::WidthRange)
        .Field("Bands", &Self::Bands);
}

ENGINE_TYPE(Trail, "Aerivo.Flying.Trails.FlightTrailRenderer") {
    type.Base<Engine::CustomDrawRenderer>()
        .Field("Params", &Self::m_Params)
        .Field("MinVertexDistance", &Self::m_MinVertexDistance)
        .Field("Strips", &Self::m_Strips)
        .Field("TintColour", &Self::m_TintColour);
}

namespace Aerivo::Flying::Trails {

namespace {

// Below this squared move an empty buffer starts no ribbon (0.005 units).
constexpr float StartMoveSqr = 2.5e-5f;
constexpr float SlowDeviceMaxDuration = 3.0f;
// Outside play mode, time moves by this step with each added point and not with the clock: 20
// points make one second, and a ribbon whose object rests does not age.
constexpr float EditorTimeStep = 0.05f;

// Draws the strips through the rendering camera.
class CameraSink : public FlightTrailRenderer::StripSink {
public:
    explicit CameraSink(const Engine::CustomDraw& draw) : m_Draw(draw) {}
    void DrawStrip(std::span<const Engine::Vector3> positions, std::span<const Engine::Color> colors,
                   const Engine::Material* material) override {
        m_Draw.DrawTriangleStrip(positions, colors, {}, material);
    }

private:
    // Held by reference, so a sink must not outlive the draw call it was made for.
    const Engine::CustomDraw& m_Draw;
};

} // namespace

std::string FlightTrailRenderer::FlightTrailPoint::ToString() const {
    return Engine::Format("[FlightTrailPoint: Position=({0:F3}, {1:F3}, {2:F3}), Time={3:F2}]", Position.x, Position.y,
                          Position.z, Time);
}

FlightTrailRenderer::TrailParams::TrailParams() {
    // The width is read at parameter 0 for the newest point and 1 for the oldest, so by default
    // the ribbon starts as a tip at the object and widens to 1 at the tail.
    Width.SetMode(PelkUtils::ParameterizedFloatMode::Linear);
    Width.SetStartWidth(0.0f);
    Width.SetEndWidth(1.0f);
}

// One default strip, because an empty list would draw nothing.
FlightTrailRenderer::FlightTrailRenderer() : m_Strips(1) {}

// Copies the settings and leaves out the recorded points, so the copy begins a ribbon of its own.
// The slow-device flag comes along, which keeps Duration() right before Awake has run on the copy.
FlightTrailRenderer::FlightTrailRenderer(const FlightTrailRenderer& other)
    : Engine::CustomDrawRenderer(other), m_Params(other.m_Params), m_MinVertexDistance(other.m_MinVertexDistance),
      m_Strips(other.m_Strips), m_TintColour(other.m_TintColour), m_IsSlowDevice(other.m_IsSlowDevice) {}

float FlightTrailRenderer::Duration() const {
    // On a slow device an authored 5 seconds becomes 3, while 2 seconds stay 2.
    return m_IsSlowDevice ? std::min(m_Params.Duration, SlowDeviceMaxDuration) : m_Params.Duration;
}

Engine::Transform* FlightTrailRenderer::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float FlightTrailRenderer::CurrentTime() const {
    return Engine::Application::IsPlaying() ? Engine::Time::Time() : m_EditorTime;
}

Engine::Vector3 FlightTrailRenderer::LastPointPosition() const {
    // Without points, the anchor stands in: the place where the buffer was made or last ran empty,
    // moved along by any Shift since.
    return m_HasPoints && !m_Points.IsEmpty() ? m_Points.Last().Position : m_ZeroPointPosition;
}

void FlightTrailRenderer::Awake() {
    m_IsSlowDevice = DeviceUtil::IsSlowDevice();
}

void FlightTrailRenderer::Start() {
    Clear();
}

void FlightTrailRenderer::Clear() {
    if (m_HasPoints) {
        m_Points = Buffer(1);
        // Makes the next Init size a new buffer. A changed duration or vertex distance therefore
        // affects the capacity only after a Clear.
        m_HasPoints = false;
    }
    m_Material = {};
    m_EditorTime = 0.0f;
}

void FlightTrailRenderer::Shift(const Engine::Vector2& delta, bool shiftRoot) {
    if (m_HasPoints)
        for (int i = 0; i < m_Points.Count(); ++i)
            m_Points[i].Shift(delta);
    // The anchor has to move with the points: left behind, it would make a teleport look like
    // movement and start a ribbon from an object at rest.
    m_ZeroPointPosition += Engine::Vector3(delta.x, delta.y, 0.0f);
    if (shiftRoot) Transform()->Translate(Engine::Vector3(delta.x, delta.y, 0.0f), Engine::Transform::Space::World);
}

// Splits the width from -1 to 1 evenly among the strips: four of them get (-1, -0.5), (-0.5, 0),
// (0, 0.5) and (0.5, 1). With no strips the loop does not run, so the division by zero is not
// reached.
void FlightTrailRenderer::MenuDistributeStrips() {
    const float n = static_cast<float>(m_Strips.size());
    for (size_t k = 0; k < m_Strips.size(); ++k)
        m_Strips[k].WidthRange =
            Engine::Vector2(-1.0f + 2.0f * static_cast<float>(k) / n, -1.0f + 2.0f * static_cast<float>(k + 1) / n);
}

void FlightTrailRenderer::Init() {
    if (!m_HasPoints) {
        // A duration or distance that is not positive (or a product below one point) still gets one slot.
        const float duration = Duration();
        int capacity = 1;
        if (duration > 0.0f && m_MinVertexDistance > 0.0f) {
            // A duration of 2 seconds and a distance of 0.5 give 60 slots. The upper limit is
            // applied before the conversion, since a float beyond the range of int must not be
            // cast.
            const float exact = std::trunc(duration * 15.0f / m_MinVertexDistance);
            capacity = exact >= 1.0f ? static_cast<int>(std::min(exact, 1.0e7f)) : 1;
        }
        m_Points = Buffer(capacity);
        m_HasPoints = true;
        m_ZeroPointPosition = Transform()->Position();
    }
    // Stands outside the block above so that a shared material assigned later is still picked up
    // by the next draw. Once the copy exists, another shared material takes effect only after
    // Clear.
    if (!m_Material && SharedMaterial()) m_Material = Engine::Material::Create(*SharedMaterial());
}

void FlightTrailRenderer::NewPoint() {
    const Engine::Vector3 position = Transform()->Position();
    if (!m_Points.IsEmpty()) {
        // Compares squares to avoid the root: with a distance of 0.5, a move of (0.3, 0.4) just
        // counts. A distance of 0 adds a point on each draw once the ribbon has begun.
        if ((position - LastPointPosition()).SqrMagnitude() >= m_MinVertexDistance * m_MinVertexDistance) AddNewPoint();
    } else if ((position - m_ZeroPointPosition).SqrMagnitude() > StartMoveSqr) {
        AddNewPoint();
    }
}

void FlightTrailRenderer::AddNewPoint() {
    FlightTrailPoint point;
    point.Position = Transform()->Position();
    point.Time = CurrentTime();
    if (!m_Points.IsEmpty()) {
        // The direction of the last point is known only now that its successor exists. For (0, 0),
        // (3, 0) and then (3, 4), adding the third turns the second point's direction from (1, 0)
        // to (0, 1). The new point borrows that direction until another follows.
        FlightTrailPoint last = m_Points.Last();
        last.NormalizedDirToNext = (point.Position - last.Position).Normalized();
        m_Points.SetLast(last);
        point.NormalizedDirToNext = last.NormalizedDirToNext;
    }
    m_Points.Enqueue(point);
    if (!Engine::Application::IsPlaying()) m_EditorTime += EditorTimeStep;
}

void FlightTrailRenderer::RemoveOldPoints() {
    if (!m_HasPoints) return;
    const float now = CurrentTime();
    const float duration = Duration();
    // Points are queued in order of time, so the loop can stop at the first one still young
    // enough. A point whose age equals the duration goes too.
    while (!m_Points.IsEmpty() && m_Points.First().Age(now) >= duration)
        m_Points.Dequeue();
    // With the ribbon gone, the anchor follows the object, so a new ribbon needs a fresh move from
    // here.
    if (m_Points.IsEmpty()) m_ZeroPointPosition = Transform()->Position();
}

void FlightTrailRenderer::DrawPoints(StripSink& sink) {
    // Taken once, so that the strips agree on the age of each point and their edges meet.
    const float now = CurrentTime();
    for (const StripParams& strip : m_Strips) {
        if (strip.DrawMode == StripDrawMode::Bands)
            DrawStripBanded(strip, m_Params, m_Points, now, m_Material.get(), m_TintColour, sink);
        else
            DrawStrip(strip, m_Params, m_Points, now, m_Material.get(), m_TintColour, sink);
    }
}

// Gives a point's place along the ribbon, near 0 at the newest end and rising to at most 1 towards
// the oldest. By age, a point 1 second old in a ribbon of 4 seconds gets 0.25. By index, five
// points get 1, 0.75, 0.5, 0.25 and 0 from the first to the last. A single point by index, or a
// duration of 0 by age, leaves no range to divide by and gives 0.
float FlightTrailRenderer::PointParameter(const TrailParams& trailParams, const Buffer& points, int index,
                                          float currentTime) {
    const bool byAge = trailParams.ParamMode == ParameterMode::Age;
    // The authored duration even on a slow device: there the ribbon ends early instead of compressing.
    const float range = byAge ? trailParams.Duration : static_cast<float>(points.Count() - 1);
    if (!(range > 0.0f)) return 0.0f;
    const float f = byAge ? points[index].Age(currentTime) : range - static_cast<float>(index);
    // The clamp matters by age: expired points are removed after drawing, so one may be drawn
    // slightly past its duration.
    return Engine::Mathf::Clamp01(f / range);
}

void FlightTrailRenderer::AddVertexPair(const TrailParams& trailParams, const StripParams& strip,
                                        const Engine::Vector3& position, const Engine::Vector3& direction, float u,
                                        const Engine::Color* color) {
    // The direction turned a quarter clockwise in the xy plane: (1, 0) gives (0, -1). With width 2
    // and a range from -1 to 1, the two vertices then lie 1 below and 1 above the point.
    const Engine::Vector3 side(direction.y, -direction.x, 0.0f);
    const float half = trailParams.Width.Get(u) * 0.5f;
    m_StripPositions.push_back(position + side * (half * strip.WidthRange.y));
    m_StripPositions.push_back(position + side * (half * strip.WidthRange.x));
    // Pushed twice to keep one colour per vertex.
    if (color) {
        m_StripColors.push_back(*color);
        m_StripColors.push_back(*color);
    }
}

void FlightTrailRenderer::FlushStrip(const Engine::Material* material, bool withColors, StripSink& sink) {
    // The sink gets views into the scratch vectors, which are emptied right after the call; a sink
    // that needs the data longer has to copy it.
    sink.DrawStrip(m_StripPositions,
                   withColors ? std::span<const Engine::Color>(m_StripColors) : std::span<const Engine::Color>(),
                   material);
    m_StripPositions.clear();
    m_StripColors.clear();
}

void FlightTrailRenderer::DrawStrip(const StripParams& strip, const TrailParams& trailParams, const Buffer& points,
                                    float currentTime, const Engine::Material* material,
                                    const Engine::Color& tintColour, StripSink& sink) {
    m_StripPositions.clear();
    m_StripColors.clear();
    const PelkUtils::ParameterizedColorMode mode = strip.Colour().Mode();
    const bool withColors = mode != PelkUtils::ParameterizedColorMode::None;
    const bool perPoint = mode == PelkUtils::ParameterizedColorMode::Gradient;
    // A constant colour is computed this once, while a gradient replaces it at each point. In mode
    // None no colours are passed on, so the tint has no effect either.
    Engine::Color color = withColors ? strip.Colour().GetColor(0.0f) * tintColour : Engine::Color();
    const int count = points.Count();
    for (int i = 0; i < count; ++i) {
        const FlightTrailPoint& point = points[i];
        const float t = PointParameter(trailParams, points, i, currentTime);
        if (perPoint) color = strip.Colour().GetColor(t) * tintColour;
        AddVertexPair(trailParams, strip, point.Position, point.NormalizedDirToNext, t, withColors ? &color : nullptr);
    }
    FlushStrip(material, withColors, sink);
}

// Cuts the ribbon into bands from the old end (parameter 1) towards the new one, repeating the
// list as needed. Lengths of 0.3 and 0.2 put the boundaries at 0.7, 0.5, 0.2 and 0. Each band goes
// to the sink as a strip of its own.
void FlightTrailRenderer::DrawStripBanded(const StripParams& strip, const TrailParams& trailParams,
                                          const Buffer& points, float currentTime, const Engine::Material* material,
                                          const Engine::Color& tintColour, StripSink& sink) {
    // A band without length would never reach the next point: such a strip is drawn plain.
    const bool usable =
        strip.Bands.size() >= 2 &&
        std::all_of(strip.Bands.begin(), strip.Bands.end(), [](const StripBand& band) { return band.Length > 0.0f; });
    if (!usable) {
        DrawStrip(strip, trailParams, points, currentTime, material, tintColour, sink);
        return;
    }
    m_StripPositions.clear();
    m_StripColors.clear();
    const auto isConstant = [](const StripBand& band) {
        return band.Colour.Mode() == PelkUtils::ParameterizedColorMode::Constant;
    };
    size_t bandIndex = 0;
    const StripBand* band = &strip.Bands[0];
    Engine::Color color;
    bool perVertex = !isConstant(*band);
    if (!perVertex) color = band->Colour.GetColor(0.0f) * tintColour;
    float boundary = 1.0f - band->Length;
    float previousT = 0.0f;
    const int count = points.Count();
    // The next line reads the first point, so an empty buffer has to leave here.
    if (count == 0) return;
    Engine::Vector3 previousPosition = points[0].Position;
    for (int i = 0; i < count; ++i) {
        const FlightTrailPoint& point = points[i];
        const float t = PointParameter(trailParams, points, i, currentTime);
        // A loop and not a single test, because one segment can cross several bands: going from
        // 0.6 to 0.1 with the boundaries above passes both 0.5 and 0.2. In a young ribbon measured
        // by age even the first point may lie below the first boundary; the bands skipped there
        // collapse onto that point, which keeps the pattern in step with age.
        while (t < boundary) {
            if (perVertex) color = band->Colour.GetColor(boundary) * tintColour;
            // From 0.8 to 0.6, a boundary at 0.7 lies at 0.5 of the segment. After the first point
            // the divisor cannot be 0, as the previous parameter is at or above the boundary and
            // this one below it. At the first point both positions are the same, so the fraction
            // does not matter.
            const float fraction = Engine::Mathf::Clamp01((boundary - previousT) / (t - previousT));
            const Engine::Vector3 at = Engine::Vector3::LerpUnclamped(previousPosition, point.Position, fraction);
            AddVertexPair(trailParams, strip, at, point.NormalizedDirToNext, boundary, &color);
            FlushStrip(material, true, sink);
            bandIndex = (bandIndex + 1) % strip.Bands.size();
            band = &strip.Bands[bandIndex];
            color = band->Colour.GetColor(boundary) * tintColour;
            // The same pair again in the next band's colour: the old strip ends and the new one
            // begins on the same edge, which gives a sharp change of colour without a gap.
            AddVertexPair(trailParams, strip, at, point.NormalizedDirToNext, boundary, &color);
            perVertex = !isConstant(*band);
            // Uses the length of the band just entered, since the band pointer has already moved
            // on.
            boundary -= band->Length;
        }
        // A constant band keeps the colour set on entering it.
        if (perVertex) color = band->Colour.GetColor(t) * tintColour;
        AddVertexPair(trailParams, strip, point.Position, point.NormalizedDirToNext, t, &color);
        previousPosition = point.Position;
        previousT = t;
    }
    FlushStrip(material, true, sink);
}

// The order matters: Init must have made the buffer and the anchor before NewPoint compares
// against them. Points are gathered even while there is no material, so the ribbon is there as
// soon as one arrives.
void FlightTrailRenderer::RenderInto(StripSink& sink) {
    Init();
    NewPoint();
    // A single point makes just one vertex pair, which spans no triangle.
    if (m_Material && m_Points.Count() > 1) DrawPoints(sink);
    RemoveOldPoints();
}

void FlightTrailRenderer::OnCustomDraw(const Engine::CustomDraw& draw) {
    CameraSink camera(draw);
    // A sink set on the renderer takes the strips in place of the camera; points are added and
    // removed in the same way.
    RenderInto(m_Sink ? *m_Sink : camera);
}

} // namespace Aerivo::Flying::Trails
