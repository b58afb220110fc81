#pragma once
// The rule of the town's offers that are drawn once per visit (the shipyard's ships, the
// cannibals' trade, the tavern's price and rumours): a new visit begins in another area
// than the one the offer was drawn in, or on another day after a voyage into it; days
// skipped in port do not count, since the previous area is then the current one.

bool IsNewTownVisit(int lastArea, int lastDay);
