/*
 * Supplies the default language list, built on the first call and returned by reference from then
 * on.
 */
#include "src/localization/Language.h"

namespace PelkLocalization {

const std::vector<Language>& Language::DefaultLanguages() {
    // Each entry must parse, since the constructor throws on a malformed identifier.
    static const std::vector<Language> languages = {Language("de"),      Language("en"), Language("fr"),
                                                    Language("ja"),      Language("ru"), Language("zh-Hans"),
                                                    Language("zh-Hant"), Language("es"), Language("pt-BR")};
    return languages;
}

} // namespace PelkLocalization
