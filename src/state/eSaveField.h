#pragma once
// The fields of the save record that are read on their own, straight from a stored text:
// the cloud account id, the removed-ads flag, the gold, the changes counter and the
// purchase log (the count that begins it). Where each lies is the record table's to say
// (Player_SaveRecord.cpp, Player::SaveFieldIndex).
enum class eSaveField { none, cloudAccountId, adsRemoved, gold, changesCounter, purchaseLog };
