/*
 * Stores a folder's path, sort value and optional context entirely in MenuAttribute; its
 * constructors only supply defaults and convert a Menu::Sort to int.
 */
#pragma once

#include "src/core/menu/MenuAttribute.h"

namespace PelkCore::Menu {

// On a type or method: a submenu folder.
class FolderAttribute : public MenuAttribute {
public:
    FolderAttribute(const Engine::Type* context, std::string path, int sort = 0)
        : MenuAttribute(context, std::move(path), sort) {}
    explicit FolderAttribute(std::string path, int sort = 0) : MenuAttribute(nullptr, std::move(path), sort) {}
    FolderAttribute(std::string path, Menu::Sort sort) : FolderAttribute(std::move(path), static_cast<int>(sort)) {}
};

} // namespace PelkCore::Menu
