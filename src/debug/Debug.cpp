/*
 * Puts a thin layer over the engine's log and debug drawing, adding assertions, coloured messages
 * and two wire shapes. The cross and the box are built from DrawLine, and failed assertions go
 * through LogError. A coloured message is wrapped in a colour tag with the help of ColorToHex and
 * then passed to the plain Log.
 */
#include "src/debug/Debug.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace PelkDebug {

ENGINE_STATIC_RESET(Debug::ResetStatics);

namespace {

// Rounds down, so 0.5 gives floor(127.5) = 127 and 1 gives 255. Expects 0 to 1, as nothing here
// clamps the value.
int Channel(float value) {
    return static_cast<int>(std::floor(value * 255.0f));
}

} // namespace

// A failed assertion is only logged; the caller carries on.
void Debug::Assert(bool condition) {
    if (!condition) LogError("Failed assertion");
}

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) LogError("Failed assertion: " + std::string(message));
}

void Debug::DrawLine(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Color& color,
                     float duration, bool depthTest) {
    Engine::DebugDraw::DrawLine(start, end, color, duration, depthTest);
}

void Debug::DrawRay(const Engine::Vector3& start, const Engine::Vector3& direction, const Engine::Color& color,
                    float duration, bool depthTest) {
    Engine::DebugDraw::DrawRay(start, direction, color, duration, depthTest);
}

void Debug::DrawCross(const Engine::Vector3& center, const Engine::Color& color, float size, float duration,
                      bool depthTest) {
    // Each bar reaches `size` to both sides of the centre, so size 1 draws bars 2 long, both in
    // the XY plane.
    DrawLine(center + Engine::Vector3(0, size, 0), center - Engine::Vector3(0, size, 0), color, duration, depthTest);
    DrawLine(center + Engine::Vector3(size, 0, 0), center - Engine::Vector3(size, 0, 0), color, duration, depthTest);
}

void Debug::DrawBounds(const Engine::Bounds& bounds, const Engine::Color& color, float duration, bool depthTest) {
    const Engine::Vector3 lo = bounds.Min();
    const Engine::Vector3 hi = bounds.Max();
    // Corners 0 to 3 go round the lo.z face and 4 to 7 round the hi.z face in the same order, so
    // corners i and i + 4 differ only in z.
    const Engine::Vector3 c[] = {
        {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
        {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z},
    };
    // Four edges round each face, then four joining them: {1, 5} links the two corners at lo.x,
    // hi.y. Reordering the corners would break these pairs.
    constexpr int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : edges)
        DrawLine(c[edge[0]], c[edge[1]], color, duration, depthTest);
}

void Debug::Log(std::string_view message, const Engine::Object* context) {
    Engine::Log::Info(message, context);
}

void Debug::Log(std::string_view message, const Engine::Color& color, const Engine::Object* context) {
    Log(Engine::Format("<color=#{0}>{1}</color>", ColorToHex(color), message), context);
}

void Debug::LogError(std::string_view message, const Engine::Object* context) {
    Engine::Log::Error(message, context);
}

void Debug::LogException(const std::exception& exception, const Engine::Object* context) {
    Engine::Log::Exception(exception, context);
}

void Debug::LogWarning(std::string_view message, const Engine::Object* context) {
    Engine::Log::Warning(message, context);
}

std::string Debug::ColorToHex(const Engine::Color& color) {
    // Two hex digits per channel with alpha last: opaque red (1, 0, 0, 1) gives ff0000ff.
    return Engine::Format("{0:x2}{1:x2}{2:x2}{3:x2}", Channel(color.r), Channel(color.g), Channel(color.b),
                          Channel(color.a));
}

} // namespace PelkDebug
