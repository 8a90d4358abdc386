#pragma once

#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Moments {

class MomentPhotoViewer;

// A touch area below the photo pile that drops the whole pile (the cards fall, the viewer slides out) when a
// touch goes down on it, without ending the moments.
class MomentPhotoViewerDiscarder : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(MomentPhotoViewerDiscarder);

public:
    // The viewer above, looked up until found.
    Moments::MomentPhotoViewer* MomentPhotoViewer();

    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;

private:
    Engine::Ref<Moments::MomentPhotoViewer> m_MomentPhotoViewer;
};

} // namespace Aerivo::Moments
