#pragma once
// The kinds of price event.
enum class eEconomyEvent : int { none = 0, expensive = 1, cheap = 2 };
