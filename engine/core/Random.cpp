/*
 * Forwards each static call to one shared generator, so all callers draw from a single sequence
 * and every draw shifts what later callers get. Saving the state and setting it again replays that
 * sequence.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {

RandomGenerator& Shared() {
    // Built with the default seed on first use, so draws made before InitState are repeatable too.
    static RandomGenerator generator(Random::DefaultSeed);
    return generator;
}

} // namespace

void Random::InitState(int seed) {
    // Negative seeds wrap modulo 2^32: -1 becomes 4294967295.
    Shared().InitState(static_cast<uint32_t>(seed));
}
RandomGenerator::State Random::GetState() {
    return Shared().GetState();
}
void Random::SetState(const RandomGenerator::State& state) {
    Shared().SetState(state);
}
void Random::ResetForTests() {
    Shared().InitState(DefaultSeed);
}

float Random::Value() {
    return Shared().Value();
}
float Random::NextValue() {
    return Shared().NextValue();
}
int Random::NextInt() {
    return Shared().NextInt();
}
int Random::Range(int min, int maxExclusive) {
    return Shared().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
Vector2 Random::InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
Vector3 Random::InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}
Vector3 Random::OnUnitSphere() {
    return Shared().OnUnitSphere();
}
Quaternion Random::RotationUniform() {
    return Shared().RotationUniform();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    RandomGenerator& g = Shared();
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const float h = g.Range(hueMin, hueMax);
    const float s = g.Range(saturationMin, saturationMax);
    const float v = g.Range(valueMin, valueMax);
    return Color::HSVToRGB(h, s, v);
}

} // namespace Engine
