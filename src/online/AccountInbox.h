#pragma once
// What the account brings besides the save and the gifts: items delivered by the service
// (restored purchases, tournament prizes, rubies, blueprints), the items of redeemed
// promotion codes, the notice of a new tournament, and the report of the merchant guilds
// of the player's towns. The sea scene's ship controller runs them once the HUD is free;
// these functions do the work and answer the text to show (empty: nothing to show).
// Delivered items are granted once: what was granted is kept on the device, saved with
// the grants, until the service confirms that it forgot them.
#include <string>

class GameIAPShop_Callbacks;
class MultiplayerWWW;

class AccountInbox {
public:
    static constexpr const char* takenItemsKey = "CloudSkuItemsTaken";
    static constexpr const char* promoSkuKey = "PromoSku";
    static constexpr const char* merchantHintKey = "MerchantAutoSettingsInfo";
    static constexpr const char* tournamentNoticeKey = "TournamentNotice_";
    static constexpr int merchantHintShows = 5;

    // Grants the delivered items of the session's text (";"-separated) and answers the
    // message listing them. Items granted before whose reset was never confirmed are not
    // granted again, item by item, wherever the service puts them in the text. The grants
    // and the note of what was granted are saved before this returns.
    static std::string TakeDeliveredItems(const std::string& text, const GameIAPShop_Callbacks& shop);
    // Asks the service to forget the delivered items; once it confirms, the note goes.
    // The request (it destroys itself when it ends).
    static MultiplayerWWW* ResetDeliveredItems();
    // Grants the items of redeemed promotion codes ("PromoSku") and deletes the key.
    static void TakePromoItems(const GameIAPShop_Callbacks& shop);
    // The merchant guilds' report in a town of the player's: answers its text and resets
    // the figures (also when the report will not be shown); empty elsewhere or without gold.
    static std::string TakeMerchantsReport();
    // The notice of the tournament block, once per tournament; empty when there is none
    // or it was announced before.
    static std::string TakeTournamentNotice(const std::string& block);
};
