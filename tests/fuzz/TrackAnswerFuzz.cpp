// The analytics track answer, read for a refusal.
#include "FuzzSupport.h"

#include "src/biz/Mixpanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    (void)Mixpanel::IsRejection(Fuzz::Text(data, size));
    return 0;
}
