// The ship's records in the match state texts: its position (every 0.3 s), its events
// (broadside, mortar shot, hit points) and the damage this device computed against a copy
// for the ship's owner; and their application to the copies here. Fields are decimal
// integers and invariant-culture floats separated by ','.
#include <cmath>
#include <string>
#include <vector>

#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBattery.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/eCargo.h"

namespace {

// Positions, headings and speeds travel in hundredths.
constexpr float hundredths = 100.0f;
// The writer and the reader of the cannon bits share this width; changing it alters the format, so
// both ends of a match must agree on it.
constexpr int bitsPerWord = 32;
// Fields of the records (1-based in the format, 0-based here).
constexpr size_t positionFields = 6;
// The optional tail adds six integers: crew, hull, left hull, sail, back sail and the party that
// scored the hit. The reader tells the two forms apart by length alone.
constexpr size_t eventsFieldsWithoutHP = 10, eventsFieldsWithHP = 16;
// The paused part is five damages and a sink flag; the client part is seven damages followed by
// one count of hit cannons per battery.
constexpr size_t pausedPartFields = 6, damagePartFloats = 7, batteryCounts = 4;

std::string Num(int v) { return Invariant::ToString(int32_t{v}); }
// Cuts toward zero, so the 1234.5 hundredths of 12.345 travel as 1234.
std::string Trunc(float v) { return Invariant::ToString(static_cast<int32_t>(std::trunc(v))); }
int Int(const std::string& s) { return Invariant::ParseIntOr(s, 0); }
// Text that does not parse, and NaN or infinity, become 0, so a bad field cannot spread through
// later arithmetic.
float Float(const std::string& s) {
    float v = 0;
    return Invariant::TryParseFloatAny(s, v) && std::isfinite(v) ? v : 0.0f;
}
// Fields are not escaped, so none may contain a comma; the cannon bits use spaces between their
// words for this reason.
std::string Join(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    return text;
}

}  // namespace

// ---- Writers --------------------------------------------------------------------------------

std::string Ship::GetPacketPosition() {
    const float now = Time::time();
    // The first call only picks a random start within one period, which spreads the sending of
    // ships created together. Later calls keep the fixed period.
    if (packedSendTime == 0) packedSendTime = now + Random::Range(0.0f, MultiplayerConfig::positionPacketSendFrequency);
    if (now < packedSendTime) return std::string();
    packedSendTime = now + MultiplayerConfig::positionPacketSendFrequency;
    // The local world offset is taken out, so the sent coordinates do not depend on where this
    // device has shifted its world. Height is not sent.
    const Vector3 p = transform()->position() - CameraMovement::worldOffset;
    return Join({Num(multiplayerID), Trunc(p.x * hundredths), Trunc(p.z * hundredths),
                 Trunc(transform()->eulerAngles().y * hundredths), Trunc(currentSpeed * hundredths),
                 Num(static_cast<int>(sailState))});
}

std::string Ship::GetPacketEvents() {
    // An empty text means there is nothing to send. A change of hit points alone still writes the
    // first ten fields, with both shot flags at 0, because the reader finds fields by position.
    if (!netFire && !netFireMortar && !netSetHP) return std::string();
    std::vector<std::string> f{Num(multiplayerID),
                               Num(netFireDir),
                               Num(netAmmo),
                               netFire ? "1" : "0",
                               netFire && !netFireCannons.empty() ? GetNetFireCannonsBits(netFireCannons) : "0",
                               netDouble ? "1" : "0",
                               netFireMortar ? "1" : "0",
                               Num(netFireAtTargetId),
                               Num(netFireAtTargetParty),
                               Invariant::Format(netFireAtTargetRelAngle, "0.000")};
    // The shot flags are cleared once they are in the text, so each shot is reported once. The
    // cannon list may stay, since it is read only while netFire is set.
    netFire = netFireMortar = false;
    netAmmo = -1;
    if (netSetHP && manifest) {
        const Manifest& m = *manifest;
        for (int v : {m.crew, m.hull, m.hullLeft, m.sail, m.sailBack, netHitByParty}) f.push_back(Num(v));
        netSetHP = false;
        netHitByParty = noParty;
    }
    return Join(f);
}

std::string Ship::GetPacketEventsForClient() {
    // The values are copied before the counters are zeroed further down, and their order here is
    // the order in which SetPacketEventsForClient reads them.
    const float damage[damagePartFloats] = {netClientDamageHull,           netClientDamageHullLeft,
                                            netClientDamageCrewDirect,     netClientDamageCrewReduceRight,
                                            netClientDamageCrewReduceLeft, netClientDamageSail,
                                            netClientDamageSailBack};
    bool client = false;
    for (float d : damage) client = client || d > 0;
    for (int c : netClientHitBattery) client = client || c > 0;
    if (!client && !netSetPausedHP) return std::string();
    // The third field names the parts that follow: "p" for damage to a paused client, "c" for
    // computed damage, "pc" for both. With "pc" the computed part starts at field 9 instead of 3,
    // so the paused part must be written first.
    std::vector<std::string> f{Num(OwnParty()), Num(multiplayerID),
                               std::string(netSetPausedHP ? "p" : "") + (client ? "c" : "")};
    if (netSetPausedHP) {
        for (int v : {netPausedDamageCrew, netPausedDamageHull, netPausedDamageHullLeft, netPausedDamageSail,
                      netPausedDamageSailBack})
            f.push_back(Num(v));
        f.push_back(netPausedSink ? "1" : "0");
        netPausedDamageCrew = netPausedDamageHull = netPausedDamageHullLeft = 0;
        netPausedDamageSail = netPausedDamageSailBack = 0;
        netPausedSink = netSetPausedHP = false;
    }
    if (client) {
        for (float d : damage) f.push_back(Invariant::Format(d, "0.00"));
        // Each count goes back to 0 as soon as it is written, so the next record carries only new
        // hits.
        for (int& c : netClientHitBattery) {
            f.push_back(Num(c));
            c = 0;
        }
        netClientDamageHull = netClientDamageHullLeft = netClientDamageCrewDirect = 0;
        netClientDamageCrewReduceRight = netClientDamageCrewReduceLeft = 0;
        netClientDamageSail = netClientDamageSailBack = 0;
    }
    return Join(f);
}

// Packs cannon indices into 32-bit words, lowest word first, written as decimals with spaces
// between: {0, 3, 33} sets bits 0 and 3 of the first word (1 + 8 = 9) and bit 1 of the second (2),
// giving "9 2". An index out of order or repeated is logged but still packed, and a repeat sets
// the same bit again. Negative indices are skipped.
std::string Ship::GetNetFireCannonsBits(const std::vector<int>& cannons) {
    if (cannons.empty()) return "0";
    std::vector<uint32_t> words;
    for (size_t i = 0; i < cannons.size(); ++i) {
        if (i > 0 && cannons[i] <= cannons[i - 1]) Log::Error("cannonsIdx powinny być posortowane");
        const int c = cannons[i];
        if (c < 0) continue;
        const size_t word = size_t(c / bitsPerWord);
        // Words skipped over are filled with 0, so a word's place in the text keeps giving its
        // base index.
        if (words.size() <= word) words.resize(word + 1, 0);
        words[word] |= 1u << (c % bitsPerWord);
    }
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + Invariant::ToString(words[i]);
    return text.empty() ? "0" : text;
}

// Reverses GetNetFireCannonsBits: "9 2" gives 0, 3 and 33, in ascending order. A piece that is not
// a number or does not fit 32 unsigned bits adds no cannon but still counts as a word, so the
// later indices stay right.
std::vector<int> Ship::GetNetFireCannons(const std::string& text) {
    std::vector<int> cannons;
    size_t from = 0;
    for (int word = 0; from <= text.size(); ++word) {
        const size_t at = text.find(' ', from);
        const std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        int64_t value = 0;
        if (Invariant::TryParseLong(piece, value) && value >= 0 && value <= int64_t(UINT32_MAX))
            for (int j = 0; j < bitsPerWord; ++j)
                if (uint64_t(value) & (uint64_t{1} << j)) cannons.push_back(word * bitsPerWord + j);
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return cannons;
}

// ---- Readers --------------------------------------------------------------------------------

void Ship::SetPacketPosition(int32_t timeStamp, const std::vector<std::string>& fields) {
    if (!IsAlive() || fields.size() < positionFields) return;
    // Only a ship steered by another device may follow received positions; on a local one they
    // would fight its own movement.
    if (!IsMultiplayerClient()) {
        Log::Error("SetPacketPosition na statku lokalnym");
        return;
    }
    updateFromNet = true;
    // The first record, or one that comes too long after the last processed stamp, marks the
    // position as delayed.
    if (prevTimeStampFromNetProcessedTime == 0 ||
        timeStamp - prevTimeStampFromNetProcessedTime >= MultiplayerConfig::positionPacketDelayedJumpTime)
        posFromNetDelayed = true;
    prevTimeStampFromNet = timeStamp;
    // Starting from the present position keeps the local height, as the record carries only x and
    // z.
    posFromNet = transform()->position();
    posFromNet.x = float(Int(fields[1])) / hundredths;
    posFromNet.z = float(Int(fields[2])) / hundredths;
    angleFromNet = float(Int(fields[3])) / hundredths;
    currentSpeed = float(Int(fields[4])) / hundredths;
    const int sails = Int(fields[5]);
    // The number is checked before the cast, so an unknown sail state leaves the old one in place.
    if (sails >= 0 && sails <= ToInt(eSailState::back)) sailState = static_cast<eSailState>(sails);
    // The new speed is applied at once along the heading the copy has now; the received heading is
    // only stored in angleFromNet.
    SetBodyVelocity(transform()->forward() * currentSpeed);
}

// Applies a record of GetPacketEvents to the copy: the broadside first, then the mortar, then the
// hit points if the record is long enough. With onlyRemoveAmmo the mortar shot only uses up its
// ball, and the flag is handed on to the battery for the broadside.
void Ship::SetPacketEvents(const std::vector<std::string>& fields, bool onlyRemoveAmmo) {
    if (!IsAlive() || fields.size() < eventsFieldsWithoutHP) return;
    const int dir = Int(fields[1]);
    const int ammo = Int(fields[2]);
    const bool fired = Int(fields[3]) > 0;
    const std::vector<int> cannons = GetNetFireCannons(fields[4]);
    const bool doubleShot = Int(fields[5]) > 0;
    const bool mortarShot = Int(fields[6]) != 0;
    const int targetId = Int(fields[7]);
    const int targetParty = Int(fields[8]);
    const float targetAngle = Float(fields[9]);
    if (fired)
        if (CannonBattery* b = GetBattery(dir))
            b->NetFire(cannons, ammo, doubleShot, onlyRemoveAmmo, targetId, targetParty, targetAngle);
    if (mortarShot && mortar) {
        // The copy's hold may already be empty, and the check keeps its count from going below
        // zero.
        if (manifest && manifest->hold && manifest->hold->GetCount(ToInt(eCargo::explball)) > 0)
            manifest->hold->Add(ToInt(eCargo::explball), -1);
        if (!onlyRemoveAmmo) mortar->NetFire();
    }
    if (fields.size() >= eventsFieldsWithHP && manifest) {
        Manifest& m = *manifest;
        // Hit points are set to the sender's values, not subtracted, so they replace whatever the
        // copy had.
        m.crew = Int(fields[10]);
        m.hull = Int(fields[11]);
        m.hullLeft = Int(fields[12]);
        m.sail = Int(fields[13]);
        m.sailBack = Int(fields[14]);
        const int hitBy = Int(fields[15]);
        if (MultiplayerGame* game = MultiplayerGame::instance.get(); game && hitBy != noParty)
            game->OnShipHit(this, hitBy);
        UpdateHullTexture();
        // The ship was alive on entry, so this catches the record that ends it, after the hit has
        // been reported to the match.
        if (!IsAlive()) Sink();
    }
}

void Ship::SetPacketEventsForClient(int fromParty, const std::vector<std::string>& fields) {
    if (fields.size() < 3) return;
    const std::string& marker = fields[2];
    size_t at = 3;
    if (marker.find('p') != std::string::npos) {
        // Each part is checked for its full length before it is read. A short paused part drops
        // the whole record, because the start of the next part would be unknown.
        if (fields.size() < at + pausedPartFields) return;
        HitFromPausedClient(fromParty, Int(fields[at]), Int(fields[at + 1]), Int(fields[at + 2]), Int(fields[at + 3]),
                            Int(fields[at + 4]), Int(fields[at + 5]) != 0);
        at += pausedPartFields;
    }
    if (marker.find('c') == std::string::npos || fields.size() < at + damagePartFloats + batteryCounts) return;
    float d[damagePartFloats];
    // Negative damage counts as 0, so a record cannot repair the ship.
    for (size_t i = 0; i < damagePartFloats; ++i) d[i] = std::max(Float(fields[at + i]), 0.0f);
    if (d[0] > 0 || d[1] > 0) HitHullNetClient(fromParty, d[0], d[1]);
    if (d[2] > 0 || d[3] > 0 || d[4] > 0) HitCrewNetClient(fromParty, d[2], d[3], d[4]);
    if (d[5] > 0 || d[6] > 0) HitSailNetClient(fromParty, d[5], d[6]);
    // The place of a count is the battery's direction, 0 to 3.
    for (size_t b = 0; b < batteryCounts; ++b) {
        const int count = Int(fields[at + damagePartFloats + b]);
        if (count > 0) HitBatteryCannonsClient(static_cast<int>(b), count);
    }
}

void Ship::OnMultiplayerHostMigrated() {
    // When the ship has become local after the host changed, it stops following received
    // positions; ships still run elsewhere are left as they are.
    if (updateFromNet && !IsMultiplayerClient()) updateFromNet = false;
}
