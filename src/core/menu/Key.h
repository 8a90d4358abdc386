#pragma once

namespace PelkCore::Menu {

// Modifier characters of hot-key texts ("%#s" is Ctrl/Command + Shift + S).
class Key {
public:
    static constexpr const char* Alt = "&";
    static constexpr const char* Command = "%";
    static constexpr const char* Ctrl = "%";
    static constexpr const char* Option = "&";
    static constexpr const char* Shift = "#";
};

} // namespace PelkCore::Menu
