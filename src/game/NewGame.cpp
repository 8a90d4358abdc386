/*
 * Asks the trip record for a new game at Start, and does nothing when there is no record.
 */
#include "src/game/NewGame.h"

#include "src/game/StoryManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::NewGame, "Aerivo.NewGame") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo {

void NewGame::Start() {
    if (StoryManager* record = StoryManager::Instance()) record->NewGame();
}

} // namespace Aerivo
