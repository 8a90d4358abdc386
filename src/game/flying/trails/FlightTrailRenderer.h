#pragma once

#include "src/game/utility/RingBuffer.h"
#include "src/utils/ParameterizedColor.h"
#include "src/utils/ParameterizedFloat.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/CustomDrawRenderer.h"
#include "engine/render/Material.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Aerivo::Flying::Trails {

// Draws a ribbon behind whatever carries it. At every camera render it samples its object's world position into
// time-stamped points, draws flat triangle strips through them in the plane of the screen (width and colour vary
// along the ribbon with a parameter t: 0 at the carrier, 1 at the tail) and forgets points older than the
// duration. Points stay in world space, so the world's re-centring and teleports move them through Shift.
class FlightTrailRenderer : public Engine::CustomDrawRenderer {
public:
    // How a point's parameter t is found: from its age, or from its place in the buffer.
    enum class ParameterMode { Age = 0, Index = 1 };
    // One continuous strip, or the strip cut into repeating coloured bands.
    enum class StripDrawMode { Strips = 0, Bands = 1 };
    // Declared for the authored data; each colour function carries its own mode.
    enum class ColourMode { Colour = 0, Gradient = 1 };

    struct FlightTrailPoint {
        Engine::Vector3 Position;
        float Time = 0.0f; // trail clock when the point was taken
        Engine::Vector3 NormalizedDirToNext{1.0f, 0.0f, 0.0f};

        float Age(float currentTime) const { return currentTime - Time; }
        void Shift(const Engine::Vector2& delta) { Position += Engine::Vector3(delta.x, delta.y, 0.0f); }
        std::string ToString() const;
    };

    class TrailParams {
    public:
        TrailParams();
        float StartWidth() const { return Width.StartWidth(); }
        void SetStartWidth(float width) { Width.SetStartWidth(width); }
        float EndWidth() const { return Width.EndWidth(); }
        void SetEndWidth(float width) { Width.SetEndWidth(width); }

        ParameterMode ParamMode = ParameterMode::Index;
        PelkUtils::ParameterizedFloat Width; // full ribbon width over t
        float Duration = 2.0f;               // seconds a point lives
    };

    class StripBand {
    public:
        PelkUtils::ParameterizedColor Colour;
        float Length = 0.1f; // in units of t (the whole ribbon is 1); must be above 0
    };

    class StripParams {
    public:
        StripDrawMode DrawMode = StripDrawMode::Strips;
        PelkUtils::ParameterizedColor m_Color;
        // The strip's edges as multiples of half the ribbon width along the side vector: x the second vertex of
        // each pair, y the first.
        Engine::Vector2 WidthRange{-1.0f, 1.0f};
        std::vector<StripBand> Bands;

        const PelkUtils::ParameterizedColor& Colour() const { return m_Color; }
        PelkUtils::ParameterizedColor& Colour() { return m_Color; }
    };

    // Where the strips go: the rendering camera, or a recorder. Colours are one per position, or empty when the
    // strip sets none.
    class StripSink {
    public:
        virtual ~StripSink() = default;
        virtual void DrawStrip(std::span<const Engine::Vector3> positions, std::span<const Engine::Color> colors,
                               const Engine::Material* material) = 0;
    };

    using Buffer = Utility::RingBuffer<FlightTrailPoint>;

    FlightTrailRenderer();
    // The copy starts without points or material copy, as a fresh renderer does.
    FlightTrailRenderer(const FlightTrailRenderer& other);

    TrailParams& Params() { return m_Params; }
    ParameterMode ParamMode() const { return m_Params.ParamMode; }
    float StartWidth() const { return m_Params.StartWidth(); }
    void SetStartWidth(float width) { m_Params.SetStartWidth(width); }
    float EndWidth() const { return m_Params.EndWidth(); }
    void SetEndWidth(float width) { m_Params.SetEndWidth(width); }
    // The authored duration, at most 3 s on a slow device.
    float Duration() const;
    float MinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    std::vector<StripParams>& Strips() { return m_Strips; }
    void SetStrips(std::vector<StripParams> strips) { m_Strips = std::move(strips); }
    const Engine::Color& TintColour() const { return m_TintColour; }
    void SetTintColour(const Engine::Color& tint) { m_TintColour = tint; }
    Engine::Transform* Transform();

    // Forgets all points and the material copy; the next render starts a fresh buffer where the object stands.
    void Clear();
    // Moves every point (and the object itself with shiftRoot).
    void Shift(const Engine::Vector2& delta, bool shiftRoot);

    // Absent until the first render after a start or a clear.
    Buffer* Points() { return m_HasPoints ? &m_Points : nullptr; }
    const Engine::Vector3& ZeroPointPosition() const { return m_ZeroPointPosition; }
    const Engine::Material* Material() const { return m_Material.get(); }
    float EditorTime() const { return m_EditorTime; }
    bool IsSlowDevice() const { return m_IsSlowDevice; }
    void SetIsSlowDevice(bool slow) { m_IsSlowDevice = slow; }
    // The game clock while the game runs, EditorTime otherwise.
    float CurrentTime() const;
    // The newest point's position, or ZeroPointPosition without points.
    Engine::Vector3 LastPointPosition() const;
    // Where the strips go instead of the rendering camera (a recorder); null for the camera.
    void SetStripSink(StripSink* sink) { m_Sink = sink; }

    // Editor tool: strip k of n gets the lane (-1 + 2k/n, -1 + 2(k + 1)/n).
    void MenuDistributeStrips();

    // The steps of a render, open for tools and tests.
    void Init();
    void NewPoint();
    void AddNewPoint();
    void RemoveOldPoints();
    void DrawPoints(StripSink& sink);
    // A point's parameter t at buffer index i.
    static float PointParameter(const TrailParams& trailParams, const Buffer& points, int index, float currentTime);
    void DrawStrip(const StripParams& strip, const TrailParams& trailParams, const Buffer& points, float currentTime,
                   const Engine::Material* material, const Engine::Color& tintColour, StripSink& sink);
    void DrawStripBanded(const StripParams& strip, const TrailParams& trailParams, const Buffer& points,
                         float currentTime, const Engine::Material* material, const Engine::Color& tintColour,
                         StripSink& sink);
    // Init, sample, draw into the sink, age: what every camera render does.
    void RenderInto(StripSink& sink);

protected:
    void Awake() override;
    void Start() override;
    void OnCustomDraw(const Engine::CustomDraw& draw) override;

private:
    ENGINE_TYPE_ACCESS(FlightTrailRenderer);

    void AddVertexPair(const TrailParams& trailParams, const StripParams& strip, const Engine::Vector3& position,
                       const Engine::Vector3& direction, float u, const Engine::Color* color);
    void FlushStrip(const Engine::Material* material, bool withColors, StripSink& sink);

    TrailParams m_Params;
    float m_MinVertexDistance = 0.1f;
    std::vector<StripParams> m_Strips;
    Engine::Color m_TintColour{1.0f, 1.0f, 1.0f, 1.0f};

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_ZeroPointPosition;
    Engine::Asset<Engine::Material> m_Material;
    float m_EditorTime = 0.0f;
    Buffer m_Points{1};
    bool m_HasPoints = false;
    bool m_IsSlowDevice = false;
    StripSink* m_Sink = nullptr;
    // The strip being built, kept between renders so drawing allocates nothing once warm.
    std::vector<Engine::Vector3> m_StripPositions;
    std::vector<Engine::Color> m_StripColors;
};

} // namespace Aerivo::Flying::Trails
