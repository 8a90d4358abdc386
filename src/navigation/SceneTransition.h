#pragma once

#include "src/navigation/ISceneTransitionObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <string>

namespace PelkNavigation {

// A visual step of a navigation: Out covers the outgoing scene, In uncovers the incoming one. It is set up
// inactive under the navigator and activates itself in its hooks or its run; the did-transition-in hook destroys
// its object.
class SceneTransition : public Engine::Behaviour, public ISceneTransitionObserver {
    ENGINE_TYPE_ACCESS(SceneTransition);

public:
    enum class Directions { In = 0, Out = 1 };

    // Instantiates the object template at the built-in resource path, deactivated and named as the template.
    // Null (logged) when there is no template or it has no transition.
    static SceneTransition* Create(const std::string& resourcePath);

    int CameraDepth() const { return m_CameraDepth; }
    void SetCameraDepth(int depth) { m_CameraDepth = depth; }
    float Duration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    Directions Direction() const { return m_Direction; }
    void SetDirection(Directions direction) { m_Direction = direction; }
    Engine::Transform* Transform() const { return GetTransform(); }

    // The authoring defaults (a component made by code starts from zeros).
    virtual void Reset();
    // Run by the navigator on its own object; the base waits one frame.
    virtual Engine::Routine Run();

    void OnSceneWillTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneWillTransitionIn(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionIn(SceneController*, SceneTransition*) override;

    static const char* DirectionName(Directions direction) { return direction == Directions::In ? "In" : "Out"; }

private:
    int m_CameraDepth = 0;
    float m_Duration = 0.0f;
    int m_Layer = 0;
    Directions m_Direction = Directions::In;
};

} // namespace PelkNavigation
