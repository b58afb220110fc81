/*
 * Turns a message argument's variant index into a word: an int has index 2, giving "int".
 */
#include "platform/core/MessageArg.h"

const char* MessageArg::kindName() const {
    // Must keep the order of the alternatives in Value.
    static const char* const names[] = {"none",    "bool",    "int",    "float",  "Vector2",
                                        "Vector3", "Vector4", "string", "object", "record"};
    return names[value_.index()];
}
