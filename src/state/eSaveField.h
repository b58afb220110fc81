#pragma once
// The fields of the save record that are read on their own, straight from a stored text:
// the cloud account id, the removed-ads flag, the gold and the changes counter. Where each
// lies is the record table's to say (Player_SaveRecord.cpp, Player::SaveFieldIndex).
enum class eSaveField { none, cloudAccountId, adsRemoved, gold, changesCounter };
