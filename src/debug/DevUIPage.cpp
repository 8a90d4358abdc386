/*
 * Builds a menu page for one engine object or for a shared group, and tells when it can no longer
 * be drawn.
 */
#include "src/debug/DevUIPage.h"

namespace PelkDebug {

DevUIPage::DevUIPage(const std::string& name, Engine::Object* contextObject, DrawPage draw, PostDrawPage postDraw)
    : ContextObject(contextObject), OnPageDraw(std::move(draw)), OnPostPageDraw(std::move(postDraw)),
      m_MenuContent(std::make_shared<Engine::GUIContent>(name)) {}

DevUIPage::DevUIPage(const std::string& name, std::shared_ptr<ObjectGroup> contextGroup, DrawPage draw,
                     PostDrawPage postDraw)
    : ContextGroup(std::move(contextGroup)), OnPageDraw(std::move(draw)), OnPostPageDraw(std::move(postDraw)),
      m_MenuContent(std::make_shared<Engine::GUIContent>(name)) {}

// A group page stays valid while it holds its list, even an empty one.
bool DevUIPage::IsInvalid() const {
    return !OnPageDraw || (!ContextObject && !ContextGroup);
}

} // namespace PelkDebug
