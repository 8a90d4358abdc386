#pragma once

#include "src/layout/AlignMode.h"
#include "src/layout/ArtboardElement.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkLayout {

class Scale;

// Snaps its object to one of nine positions of the visible artboard, clear of the screen's safe-area insets.
class Align : public ArtboardElement {
public:
    AlignMode Mode() const { return m_Mode; }
    void SetMode(AlignMode mode) { m_Mode = mode; }
    Engine::Vector2 Padding() const { return m_Padding; }
    void SetPadding(const Engine::Vector2& padding) { m_Padding = padding; }
    bool IgnoreSafeAreaInsets() const { return m_IgnoreSafeAreaInsets; }
    // The Scale on the same object, or null.
    PelkLayout::Scale* Scale();

    // The element's box with its extents grown by the padding times the scale factor.
    Engine::Bounds Bounds() override;
    void Apply() override;
    void Reset() override;

private:
    ENGINE_TYPE_ACCESS(Align);

    AlignMode m_Mode = AlignMode::None;
    Engine::Vector2 m_Padding;
    bool m_IgnoreSafeAreaInsets = false;
    Engine::Ref<PelkLayout::Scale> m_Scale;
};

} // namespace PelkLayout
