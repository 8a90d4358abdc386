#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Graphic;

// An on/off control: a click flips IsOn. Its graphic (the check mark) shows only while on; every change
// raises OnValueChanged with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE_ACCESS(Toggle);

public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool value);
    // Without raising OnValueChanged.
    void SetIsOnWithoutNotify(bool value);
    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    EventSink<bool> OnValueChanged() { return m_OnValueChanged; }
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    Event<bool> m_OnValueChanged;
};

} // namespace Engine::UI
