/*
 * Builds the separator attribute from a path and a sort, with or without a context type. The
 * constructors without a context pass nullptr to the base.
 */
#pragma once

#include "src/core/menu/MenuAttribute.h"

namespace PelkCore::Menu {

// On a type or method: a separator line at the path.
class SeparatorAttribute : public MenuAttribute {
public:
    SeparatorAttribute(const Engine::Type* context, std::string path, int sort = 0)
        : MenuAttribute(context, std::move(path), sort) {}
    // Sort is a scoped enum, so it needs the cast to reach the int overload.
    SeparatorAttribute(const Engine::Type* context, std::string path, Menu::Sort sort)
        : SeparatorAttribute(context, std::move(path), static_cast<int>(sort)) {}
    explicit SeparatorAttribute(std::string path, int sort = 0) : MenuAttribute(nullptr, std::move(path), sort) {}
    SeparatorAttribute(std::string path, Menu::Sort sort)
        : SeparatorAttribute(std::move(path), static_cast<int>(sort)) {}
};

} // namespace PelkCore::Menu
