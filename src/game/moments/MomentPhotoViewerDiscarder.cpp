/*
 * Turns a touch going down on this object into a DiscardMomentPhotos call on the photo viewer
 * above it. The other touch callbacks do nothing, so dragging or lifting the finger changes
 * nothing here.
 */
#include "src/game/moments/MomentPhotoViewerDiscarder.h"

#include "src/game/moments/MomentPhotoViewer.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentPhotoViewerDiscarder, "Aerivo.Moments.MomentPhotoViewerDiscarder") {
    type.Base<Engine::Behaviour>().Field("m_MomentPhotoViewer", &Self::m_MomentPhotoViewer);
}

namespace Aerivo::Moments {

MomentPhotoViewer* MomentPhotoViewerDiscarder::MomentPhotoViewer() {
    // A reference set through the registered field is used as it is; the parent search runs only
    // while it is empty.
    if (!m_MomentPhotoViewer) m_MomentPhotoViewer = GetComponentInParent<Moments::MomentPhotoViewer>(true);
    return m_MomentPhotoViewer.Get();
}

void MomentPhotoViewerDiscarder::OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhotoViewerDiscarder::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    // Without a viewer the touch is ignored.
    if (Moments::MomentPhotoViewer* viewer = MomentPhotoViewer()) viewer->DiscardMomentPhotos();
}

void MomentPhotoViewerDiscarder::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhotoViewerDiscarder::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhotoViewerDiscarder::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

} // namespace Aerivo::Moments
