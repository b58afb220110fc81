#pragma once
// The record a conditional-visibility widget sends with its question to another
// component: the receiver (a method named GameCondition_<condition>) may read `param` and
// sets `result` to true when its condition holds. Owned by the sender for one message.
#include <string>

struct GameConditionResult {
    std::string param;
    bool result = false;
};
