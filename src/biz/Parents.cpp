/*
 * Drives the parents' button through a load that needs no server and passes show, hide and clear
 * calls to the content child, doing nothing there when no such child is found.
 */
#include "src/biz/Parents.h"

#include "src/biz/Content.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::Parents, "PelkBiz.Parents") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

PelkBiz::Content* Parents::Content() {
    if (!m_Content) m_Content = GetComponentInChildren<PelkBiz::Content>(true);
    return m_Content.Get();
}

void Parents::Load() {
    // Once complete, further calls are ignored until Clear returns the state to Unknown.
    if (m_State == ParentsState::Unknown) StartRoutine(LoadRoutine());
}

Engine::Routine Parents::LoadRoutine() {
    // Set before the event, so listeners already read Complete.
    m_State = ParentsState::Complete;
    m_OnComplete.Raise(this);
    co_return;
}

void Parents::Clear() {
    StopAllRoutines();
    if (PelkBiz::Content* content = Content()) content->Clear();
    m_Error.clear();
    m_State = ParentsState::Unknown;
}

void Parents::TurnContentOn(bool animated) {
    if (PelkBiz::Content* content = Content()) content->TurnOn(animated);
}

void Parents::TurnContentOff(bool animated) {
    if (PelkBiz::Content* content = Content()) content->TurnOff(animated);
}

} // namespace PelkBiz
