#pragma once

#include "src/biz/ParentsState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>

namespace PelkBiz {

class Content;

// The overlay's parents' button, whose page address ParentsOptions builds. It asks no server: a load completes
// within the call.
class Parents : public Engine::Behaviour {
public:
    using ParentsCallback = Engine::Event<Parents*>;

    ParentsCallback::Sink OnComplete() { return m_OnComplete; }
    ParentsCallback::Sink OnError() { return m_OnError; }
    // The content among the children, looked up on first use.
    PelkBiz::Content* Content();
    const std::string& Error() const { return m_Error; }
    ParentsState State() const { return m_State; }

    // From Unknown: Complete and OnComplete at once.
    void Load();
    void Clear();
    void TurnContentOn(bool animated);
    void TurnContentOff(bool animated);
    void FireError() { m_OnError.Raise(this); }

private:
    Engine::Routine LoadRoutine();

    ParentsCallback m_OnComplete;
    ParentsCallback m_OnError;
    Engine::Ref<PelkBiz::Content> m_Content;
    std::string m_Error;
    ParentsState m_State = ParentsState::Unknown;
};

} // namespace PelkBiz
