/*
 * Adds an optional hot key to the context, path and sort value kept by MenuAttribute. The
 * overloads let callers leave out the context or the hot key and give the sort value as an int or
 * a Menu::Sort. They all end in one of the two constructors that call the base directly, one with
 * a hot key and one without.
 */
#pragma once

#include "src/core/menu/MenuAttribute.h"

namespace PelkCore::Menu {

// On a method: a command entry with an optional hot key.
class ItemAttribute : public MenuAttribute {
public:
    ItemAttribute(const Engine::Type* context, std::string path, std::optional<std::string> hotKey, int sort = 0)
        : MenuAttribute(context, std::move(path), sort), m_HotKey(std::move(hotKey)) {}
    ItemAttribute(const Engine::Type* context, std::string path, std::optional<std::string> hotKey, Menu::Sort sort)
        : ItemAttribute(context, std::move(path), std::move(hotKey), static_cast<int>(sort)) {}
    // m_HotKey stays without a value here, which differs from an empty hot-key text.
    ItemAttribute(const Engine::Type* context, std::string path, int sort = 0)
        : MenuAttribute(context, std::move(path), sort) {}
    ItemAttribute(const Engine::Type* context, std::string path, Menu::Sort sort)
        : ItemAttribute(context, std::move(path), static_cast<int>(sort)) {}
    // A string or std::nullopt as second argument selects this form: ("A/B", "%b") sets a hot key,
    // while ("A/B", 5) sets the sort value.
    ItemAttribute(std::string path, std::optional<std::string> hotKey, int sort = 0)
        : ItemAttribute(nullptr, std::move(path), std::move(hotKey), sort) {}
    ItemAttribute(std::string path, std::optional<std::string> hotKey, Menu::Sort sort)
        : ItemAttribute(nullptr, std::move(path), std::move(hotKey), static_cast<int>(sort)) {}
    explicit ItemAttribute(std::string path, int sort = 0) : ItemAttribute(nullptr, std::move(path), sort) {}
    ItemAttribute(std::string path, Menu::Sort sort)
        : ItemAttribute(nullptr, std::move(path), static_cast<int>(sort)) {}

    const std::optional<std::string>& HotKey() const { return m_HotKey; }
    void SetHotKey(std::optional<std::string> hotKey) { m_HotKey = std::move(hotKey); }

private:
    std::optional<std::string> m_HotKey;
};

} // namespace PelkCore::Menu
