#pragma once
// One captain aboard one ship: who (eCaptain), level and experience, and the portrait
// loaded on first use. Held by a ship record's Captains set; moved between sets as the
// same object. Also gives the translated texts and portraits of any roster value.
#include <memory>
#include <string>

class Material;

class Captain {
public:
    // Sets the three fields.
    void Init(int iid, int ilevel, int iexp);

    // The eCaptain member name of id, as a speaker tag ("Bosun"); the decimal number for a
    // value outside the enumeration, as an enumeration value without a name prints.
    static std::string EnumName(int id);
    // The translations of "tCharacterName_", "tCharacterShort_" and "tCharacterDesc_"
    // followed by the eCaptain name of id (the decimal number for a value outside it).
    static std::string GetName(int id);
    static std::string GetShortDescription(int id);
    static std::string GetDescription(int id);
    // The material "Captains/" + the eCaptain name, loaded on each call; none when id is
    // not a roster value or the material is missing.
    static std::shared_ptr<Material> GetPortrait(int id);
    // The same for this captain, loaded once and kept in `portrait`.
    std::shared_ptr<Material> GetPortrait();
    // Brasken, Ulvaric, Tamsyl and Orrick (5, 10, 13, 17); false for every other value.
    static bool IsPremium(int id);

    int id = 0;
    int level = 1;
    int exp = 0;
    std::shared_ptr<Material> portrait;
};
