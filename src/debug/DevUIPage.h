#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/GUIContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PelkDebug {

// One page of the developer menu: a name in the pages popup, a draw callback run inside the menu's window and an
// optional one run after the window, outside it. A page belongs to an engine object, or lists a group of scene
// objects; once its owner is gone (and it has no group) or it has no draw callback it is invalid and goes.
class DevUIPage {
public:
    using DrawPage = std::function<void(DevUIPage& page)>;
    using PostDrawPage = std::function<void(DevUIPage& page)>;
    using ObjectGroup = std::vector<Engine::Ref<Engine::GameObject>>;

    DevUIPage(const std::string& name, Engine::Object* contextObject, DrawPage draw, PostDrawPage postDraw = {});
    DevUIPage(const std::string& name, std::shared_ptr<ObjectGroup> contextGroup, DrawPage draw,
              PostDrawPage postDraw = {});

    // The popup shows this very content, so a new name shows at once.
    const std::shared_ptr<Engine::GUIContent>& MenuContent() const { return m_MenuContent; }
    const std::string& Name() const { return m_MenuContent->text; }
    void SetName(const std::string& name) { m_MenuContent->text = name; }
    bool IsInvalid() const;

    Engine::Ref<Engine::Object> ContextObject;
    std::shared_ptr<ObjectGroup> ContextGroup;
    DrawPage OnPageDraw;
    PostDrawPage OnPostPageDraw;
    Engine::Vector2 Scroller;
    // Where the content was drawn at the last repaint pass, in the menu's GUI coordinates.
    Engine::Rect LastRect;

private:
    std::shared_ptr<Engine::GUIContent> m_MenuContent;
};

} // namespace PelkDebug
