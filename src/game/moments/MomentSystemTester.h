#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Moments {

class MomentInfo;
class MomentPhotoViewer;

// A developer's shortcut on desktop builds: S saves one moment of every listed kind, M opens the photo pile.
class MomentSystemTester : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentSystemTester);

public:
    Engine::Ref<MomentPhotoViewer> photoViewer;
    std::vector<Engine::Asset<MomentInfo>> MomentInfos;

protected:
    void Update() override;
};

} // namespace Aerivo::Moments
