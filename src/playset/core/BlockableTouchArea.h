#pragma once

#include "src/touch/TouchArea.h"

#include "engine/data/TypeDeclaration.h"

#include <cstdint>

namespace PelkPlayset::Core {

// A touch area that refuses a touch where a 2D collider on the blocker layers covers it from a depth layer of the
// same rank or nearer, so a piece drawn in front takes the touch from the area behind it.
class BlockableTouchArea : public PelkTouch::TouchArea {
public:
    // The physics layers (bit n: layer n) whose colliders may block.
    int32_t BlockerLayer() const { return m_BlockerLayer; }
    void SetBlockerLayer(int32_t mask) { m_BlockerLayer = mask; }

    // The area's own test, then no blocker over the touch. The blockers are the colliders overlapping a box at the
    // object's position plus Center (unrotated, unscaled), as wide and high as the world bounds' extents; with a
    // depth layer on the area's object, only those whose object has a layer of the same rank or higher count, and
    // each one without a layer is reported at every test.
    bool HitTest(const Engine::Vector3& screenPoint) override;
    using TouchArea::HitTest;

private:
    ENGINE_TYPE_ACCESS(BlockableTouchArea);

    int32_t m_BlockerLayer = 0;
};

} // namespace PelkPlayset::Core
