#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <string>

namespace Aerivo::Moments {

class MomentInfo;

// The flying scene's recorder of the trip's moments, which it ranks, photographs and shows as a pile after
// landing. The scene carries it; Instance only finds it. Recording, ranking and the photo pile come with the
// moments; until then the entry points the flight calls do nothing.
class MomentManager : public Engine::Behaviour {
public:
    enum class MomentManagerState : int32_t { Unknown = 0, Quit = 1 };

    // Null outside play; once the state is Quit whatever is remembered; otherwise the remembered manager while it
    // lives, else the first one on an active object of the loaded scenes (remembered), else null.
    static MomentManager* Instance();
    static MomentManagerState State() { return s_State; }
    static void SetState(MomentManagerState state) { s_State = state; }

    // Saves one moment of the kind with the trigger's view keys and values, while the plane flies.
    void CreateAndAddMoment(const MomentInfo* info, const std::map<std::string, std::string>& viewInfo);
    // The end-of-trip photo pile: opened when the flying scene shows its moments, discarded (with the trip's
    // moments) when it leaves them.
    virtual void EnableMomentPhotoViewer();
    virtual void DisableMomentPhotoViewer();

    static void ResetStatics();

protected:
    void OnApplicationQuit() override;

private:
    static inline Engine::Ref<MomentManager> s_Instance;
    static inline MomentManagerState s_State = MomentManagerState::Unknown;
};

} // namespace Aerivo::Moments
