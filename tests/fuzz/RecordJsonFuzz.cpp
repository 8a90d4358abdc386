// Record JSON (value records read field by field) and bundle hashes. The first byte picks the reader.
#include "FuzzSupport.h"

#include "SampleTypes.h"

#include "src/utils/ParameterizedColor.h"
#include "src/utils/ParameterizedFloat.h"

#include "engine/bundles/Hash128.h"
#include "engine/core/Runtime.h"
#include "engine/data/RecordSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    // An empty input has no byte to pick a reader, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    const std::string text = Fuzz::Text(data + 1, size - 1);
    Engine::Runtime runtime;
    // The remainder picks the reader: a first byte of 6 gives 2, the colour record, and 7 gives 3,
    // the hash.
    switch (data[0] % 4) {
        case 0: {
            Sample::Waypoint record;
            // Only a record that was read is written back, and the JSON it gives is not compared
            // with the input.
            if (Engine::RecordSerializer::FromJson(text, record, "fuzz"))
                (void)Engine::RecordSerializer::ToJson(record);
            break;
        }
        case 1: {
            PelkUtils::ParameterizedFloat record;
            if (Engine::RecordSerializer::FromJson(text, record, "fuzz")) (void)record.Get(0.5f);
            break;
        }
        case 2: {
            PelkUtils::ParameterizedColor record;
            if (Engine::RecordSerializer::FromJson(text, record, "fuzz")) (void)record.GetColor(0.5f);
            break;
        }
        // Text that does not parse as a hash is passed over without a trap.
        default:
            // What it writes, it reads back.
            if (std::optional<Engine::Hash128> hash = Engine::Hash128::Parse(text))
                if (Engine::Hash128::Parse(hash->ToString()) != hash) __builtin_trap();
            break;
    }
    return 0;
}
