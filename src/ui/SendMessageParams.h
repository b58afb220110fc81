#pragma once
// The one argument of a message sent by method name when values travel both ways: the
// sender fills the inputs (everything starts false or zero), sends the message and reads
// the outputs the receiver wrote. Passed by reference, so receivers write into it.
#include <cstdint>

struct SendMessageParams {
    bool bpar1 = false, bpar2 = false, bpar3 = false;
    int32_t ipar1 = 0, ipar2 = 0, ipar3 = 0;
    float fpar1 = 0, fpar2 = 0, fpar3 = 0;
    bool bret1 = false, bret2 = false, bret3 = false;
    int32_t iret1 = 0, iret2 = 0, iret3 = 0;
    float fret1 = 0, fret2 = 0, fret3 = 0;
};
