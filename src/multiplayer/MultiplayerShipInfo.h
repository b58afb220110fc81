#pragma once
// One ship a player brings into a match: its type, its index among the player's ships
// available for matches, the uid and the record line of its ship record. Held by the
// match configuration and by each match player's list of selected ships; its text form
// travels inside the player-info packet.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Manifest;

class MultiplayerShipInfo {
public:
    void Copy(const MultiplayerShipInfo& val);

    // "id|localIndex|uid|save".
    std::string ToText() const;
    // Three integers and the record line, separated by '|' (the line may hold '|' itself);
    // none when there are fewer parts or a number does not read.
    static std::optional<MultiplayerShipInfo> FromText(const std::string& text);
    // The ships joined by ';' (empty for none), and back; pieces that do not read are skipped.
    static std::string ListToText(const std::vector<MultiplayerShipInfo>& ships);
    static std::vector<MultiplayerShipInfo> ListFromText(const std::string& text);

    // The ship record of `save` as a peer sent it: read as a record from outside (its
    // purchase information dropped), of a known ship type (the one `id` names when it is
    // set), every value clamped to the type's limits. None, logged, when the line is no
    // such record.
    std::shared_ptr<Manifest> LoadPeerManifest() const;

    // The ship type id.
    int32_t id = 0;
    // The index into the player's ships available for matches.
    int32_t localIndex = -1;
    // The ship record's unique id; -1 = none chosen.
    int32_t uid = -1;
    // The ship record's line, so that every peer can build the same ship.
    std::string save;
};
