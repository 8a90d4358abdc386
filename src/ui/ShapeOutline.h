#pragma once

#include "src/ui/OutlineType.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace PelkUI {

// What the outlines of the three shapes share: colour, thickness and side, and the pass that adds the rings and
// bands over the fill's vertices. Each shape's outline says only how its rings and bands lie.
class ShapeOutline : public Engine::UI::BaseMeshEffect {
public:
    Engine::Color Color() const { return m_Color; }
    void SetColor(const Engine::Color& color);
    // The graphic on the same object, looked up once it is needed.
    Engine::UI::Graphic* Graphic() const;
    int Size() const { return m_Size; }
    // A negative thickness is refused (logged).
    void SetSize(int size);
    OutlineType Type() const { return m_Type; }
    void SetType(OutlineType type);

    void ModifyMesh(Engine::UI::VertexHelper& vh) final;

protected:
    // Adds the outline of graphic, laid in rect r, to stream; false when graphic is not the shape it outlines.
    virtual bool AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                            const Engine::Rect& r) const = 0;

private:
    ENGINE_TYPE_ACCESS(ShapeOutline);

    void MarkGraphicDirty();

    Engine::Color m_Color = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    mutable Engine::Ref<Engine::UI::Graphic> m_Graphic;
    int m_Size = 0;
    OutlineType m_Type = OutlineType::None;
};

} // namespace PelkUI
