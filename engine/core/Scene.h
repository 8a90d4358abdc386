#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A handle to a loaded scene (or to nothing). Copies name the same scene; a handle outlives its scene
// and then reads as invalid.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : m_Handle(handle) {}

    int Handle() const { return m_Handle; }
    bool IsValid() const;
    bool IsLoaded() const;
    const std::string& Name() const;
    const std::string& Path() const;
    int BuildIndex() const;
    int RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.m_Handle == b.m_Handle; }

private:
    int m_Handle = 0;
};

} // namespace Engine
