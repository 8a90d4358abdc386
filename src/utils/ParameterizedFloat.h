#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "src/utils/ParameterizedFloatMode.h"

namespace PelkUtils {

// An authored float that varies with a parameter t: constant, linear from start to end width (t limited
// to [0, 1]), a curve, or a sine.
class ParameterizedFloat {
public:
    ParameterizedFloat();

    float Get(float t) const;
    float operator[](float t) const { return Get(t); }

    ParameterizedFloatMode Mode() const { return m_Mode; }
    void SetMode(ParameterizedFloatMode mode) { m_Mode = mode; }
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float value) { m_StartWidth = value; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float value) { m_EndWidth = value; }
    const Engine::AnimationCurve& Curve() const { return m_Curve; }
    void SetCurve(Engine::AnimationCurve curve) { m_Curve = std::move(curve); }
    float Frequency() const { return m_Frequency; }
    void SetFrequency(float value) { m_Frequency = value; }
    float Amplitude() const { return m_Amplitude; }
    void SetAmplitude(float value) { m_Amplitude = value; }
    float Phase() const { return m_Phase; }
    void SetPhase(float value) { m_Phase = value; }
    float Offset() const { return m_Offset; }
    void SetOffset(float value) { m_Offset = value; }

    ParameterizedFloatMode m_Mode = ParameterizedFloatMode::Linear;
    float m_StartWidth = 0.0f;
    float m_EndWidth = 1.0f;
    Engine::AnimationCurve m_Curve; // ease-in-out from 1 at t = 0 to 0 at t = 1
    float m_Frequency = 1.0f;
    float m_Amplitude = 1.0f;
    float m_Phase = 0.0f;
    float m_Offset = 0.0f;
};

} // namespace PelkUtils
