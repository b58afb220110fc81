#pragma once
// One boolean passed by reference with a query message: the sender sets `val` to false,
// sends the message without requiring a receiver and reads `val`; an object without a
// receiver leaves it false.
struct BoolRef {
    bool val = false;
};
