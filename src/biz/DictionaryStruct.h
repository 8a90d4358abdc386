#pragma once

#include <string>

namespace PelkBiz {

// One extra-data entry as a native notification plug-in takes it; nothing in this app fills one.
struct DictionaryStruct {
    std::string key;
    std::string value;
};

} // namespace PelkBiz
