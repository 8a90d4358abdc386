/*
 * Polls two keys: S hands the listed kinds to the moment manager and M opens the pile on the photo
 * viewer.
 */
#include "src/game/moments/MomentSystemTester.h"

#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentPhotoViewer.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"

#include <memory>

ENGINE_TYPE(Aerivo::Moments::MomentSystemTester, "Aerivo.Moments.MomentSystemTester") {
    type.Base<Engine::Behaviour>().Field("photoViewer", &Self::photoViewer).Field("MomentInfos", &Self::MomentInfos);
}

namespace Aerivo::Moments {

void MomentSystemTester::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        if (MomentManager* manager = MomentManager::Instance()) {
            for (const Engine::Asset<MomentInfo>& info : MomentInfos)
                manager->CreateAndAddMoment(info, std::make_shared<const MomentViewInfo>());
        }
    }
    // Tested separately from S, so pressing both in one frame saves first and then opens.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::M)) {
        if (MomentPhotoViewer* viewer = photoViewer.Get()) viewer->DisplayMomentPhotos();
    }
}

} // namespace Aerivo::Moments
