#pragma once

#include "src/core/menu/MenuAttribute.h"

namespace PelkCore::Menu {

// On a method (once): says whether the entry at the path is enabled. Its sort is always 0.
class ValidationAttribute : public MenuAttribute {
public:
    ValidationAttribute(const Engine::Type* context, std::string path) : MenuAttribute(context, std::move(path), 0) {}
    explicit ValidationAttribute(std::string path) : MenuAttribute(nullptr, std::move(path), 0) {}
};

} // namespace PelkCore::Menu
