// The developer console's stored message groups, as a hostile disk would leave the setting: read and written back.
#include "FuzzSupport.h"

#include "src/debug/SerializableConsoleMessageGroups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const auto groups = PelkDebug::SerializableConsoleMessageGroups::FromJson(Fuzz::Text(data, size));
    if (groups) (void)PelkDebug::SerializableConsoleMessageGroups::FromJson(groups->ToJson());
    return 0;
}
