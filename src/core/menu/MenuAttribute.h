/*
 * Holds the context, path and sort value that the menu attributes share; derived classes fill them
 * through the protected constructor, and the setters can change them later.
 */
#pragma once

#include "src/core/menu/Sort.h"

#include <optional>
#include <string>

namespace Engine {
class Type;
}

namespace PelkCore::Menu {

// Where an editor menu entry goes. Pure data for editor tooling: nothing reads it at run time.
class MenuAttribute {
public:
    // Pure only to make the class abstract, as it has no other virtual method.
    virtual ~MenuAttribute() = 0;

    const Engine::Type* Context() const { return m_Context; }
    void SetContext(const Engine::Type* context) { m_Context = context; }
    const std::optional<std::string>& Path() const { return m_Path; }
    void SetPath(std::optional<std::string> path) { m_Path = std::move(path); }
    // This name hides the type Sort inside the class and its derived classes, which therefore
    // write Menu::Sort.
    int Sort() const { return m_Sort; }
    void SetSort(int sort) { m_Sort = sort; }

protected:
    MenuAttribute(const Engine::Type* context, std::optional<std::string> path, int sort)
        : m_Context(context), m_Path(std::move(path)), m_Sort(sort) {}
    MenuAttribute(const MenuAttribute&) = default;
    MenuAttribute& operator=(const MenuAttribute&) = default;

private:
    const Engine::Type* m_Context = nullptr;
    std::optional<std::string> m_Path;
    int m_Sort = 0;
};

// A pure destructor still needs a body, because each derived destructor calls it.
inline MenuAttribute::~MenuAttribute() = default;

} // namespace PelkCore::Menu
