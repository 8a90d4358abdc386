/*
 * Supplies the texts and defaults of one settings group and its two switches, and links them to
 * their attributes by name. A static initialiser enters the config methods in the lookup tables at
 * program start; an attribute holds just the type and method names and finds its function when
 * GetConfig is called. The name strings must therefore be the same in the registration and in the
 * attribute, or the lookup fails with a logged error.
 */
#include "src/app/iOSSettingsGroupGeneral.h"

namespace PelkApp {

// Initialised for its side effect, the registration. The order of static initialisers across
// source files is not fixed, so a lookup made from another file's initialiser may come too early.
const bool iOSSettingsGroupGeneral::s_Registered = iOSSettingsGroupGeneral::RegisterConfigMethods();

bool iOSSettingsGroupGeneral::RegisterConfigMethods() {
    iOSSettingsConfigMethods<iOSSettingsGroupConfig>::Register(TypeName, "GetiOSSettingsGroupConfig",
                                                               &GetiOSSettingsGroupConfig);
    // Switch records have a table apart from that of group records, since the table is a static of
    // a template instantiated per config type.
    iOSSettingsConfigMethods<iOSToggleSwitchConfig>::Register(TypeName, "GetiOSToggleSwitchConfig_PelkNews",
                                                              &GetiOSToggleSwitchConfig_PelkNews);
    iOSSettingsConfigMethods<iOSToggleSwitchConfig>::Register(TypeName, "GetiOSToggleSwitchConfig_ForParents",
                                                              &GetiOSToggleSwitchConfig_ForParents);
    return true;
}

iOSSettingsGroupAttribute iOSSettingsGroupGeneral::GroupAttribute() {
    return iOSSettingsGroupAttribute(TypeName, "GetiOSSettingsGroupConfig");
}

std::vector<std::pair<std::string, iOSToggleSwitchAttribute>> iOSSettingsGroupGeneral::ToggleSwitchAttributes() {
    return {{pelkNewsKey, iOSToggleSwitchAttribute(TypeName, "GetiOSToggleSwitchConfig_PelkNews")},
            {forParentsKey, iOSToggleSwitchAttribute(TypeName, "GetiOSToggleSwitchConfig_ForParents")}};
}

iOSSettingsGroupConfig iOSSettingsGroupGeneral::GetiOSSettingsGroupConfig() {
    // The priority and the title key are filled, so IsEmpty is false for this record and an
    // attribute keeps it after the first GetConfig.
    return {999,
            "General.Title",
            {{"en", "Settings"},
             {"de", "Einstellungen"},
             {"fr", "Paramètres"},
             {"ja", "設定"},
             {"ru", "Настройки"},
             {"zh-Hans", "设定"},
             {"zh-Hant", "設定"},
             {"es", "Configuraciones"},
             {"pt-BR", "Configurações"}}};
}

iOSToggleSwitchConfig iOSSettingsGroupGeneral::GetiOSToggleSwitchConfig_PelkNews() {
    // The values follow the field order of iOSToggleSwitchConfig: default, title key, titles.
    return {true,
            "General.News",
            {{"en", "Pelk News"},
             {"de", "Pelk-Neuigkeiten"},
             {"fr", "Nouvelles Pelk"},
             {"ja", "ペルクニュース"},
             {"ru", "Новости Pelk"},
             {"zh-Hans", "Pelk新闻"},
             {"zh-Hant", "Pelk新聞"},
             {"es", "Novedades de Pelk"},
             {"pt-BR", "Novidades Pelk"}}};
}

iOSToggleSwitchConfig iOSSettingsGroupGeneral::GetiOSToggleSwitchConfig_ForParents() {
    return {true,
            "General.ForParents",
            {{"en", "For Parents"},
             {"de", "Für Eltern"},
             {"fr", "Pour les parents"},
             {"ja", "大人の方へ"},
             {"ru", "Родителям"},
             {"zh-Hans", "父母专用"},
             {"zh-Hant", "家長專用"},
             {"es", "Para los padres"},
             {"pt-BR", "Para os pais"}}};
}

} // namespace PelkApp
