#pragma once

#include "src/ui/CapsuleGraphic.h"
#include "src/ui/OutlineType.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/BaseMeshEffect.h"

namespace PelkUI {

// The outline of the CapsuleGraphic on its object: half rings around the caps and bands along the straight
// sides, drawn over the fill in its own colour.
class CapsuleOutline : public Engine::UI::BaseMeshEffect {
public:
    Engine::Color Color() const { return m_Color; }
    void SetColor(const Engine::Color& color);
    // The graphic on the same object, looked up once it is needed.
    CapsuleGraphic* Graphic() const;
    int Size() const { return m_Size; }
    // A negative thickness is refused (logged).
    void SetSize(int size);
    OutlineType Type() const { return m_Type; }
    void SetType(OutlineType type);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    ENGINE_TYPE_ACCESS(CapsuleOutline);

    void MarkGraphicDirty();

    Engine::Color m_Color = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    mutable Engine::Ref<CapsuleGraphic> m_Graphic;
    int m_Size = 0;
    OutlineType m_Type = OutlineType::None;
};

} // namespace PelkUI
