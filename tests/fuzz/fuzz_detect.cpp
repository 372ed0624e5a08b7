// File-type detection: always one of the four types, the first bytes decide
// it as the detection rules say, and the file road agrees with the bytes.

#include "filereaders.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("detect");
    const int type = detectFileType(Fuzz::bytes(data, size));
    FUZZ_CHECK(detectFileTypeOf(input.write(data, size)) == type);
    FUZZ_CHECK(type == UnknownFileType || type == D2dFileType || type == AbmnuiFileType
               || type == SessionFileType);
    if (size == 0)
        FUZZ_CHECK(type == UnknownFileType);
    else if (data[0] == 0xDD || data[0] == 0x7A)
        FUZZ_CHECK(type == D2dFileType);
    else if (size >= 4 && data[0] == 0x33 && data[1] == 0x11 && data[2] == 0x44 && data[3] == 0x22)
        FUZZ_CHECK(type == SessionFileType);
    else
        FUZZ_CHECK(type == UnknownFileType || type == AbmnuiFileType);
    return 0;
}
