/*
 * Checks which text is shown for the chosen language, and how that choice is stored, read back and
 * announced. The language is static state that carries over from one case to the next, so each
 * case sets or reloads it first.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboLocale.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using enum PibboLanguage;
using Locale = Journey;

TEST_F(Locale, ChoosesTheTextOfTheCurrentLanguage)
{
    // English and Indonesian come from the arguments, even when empty; the other languages look up
    // the exact English text. A miss, such as "Share " with its trailing space, falls back to
    // English, and so does an unknown language value.
    const std::tuple<PibboLanguage, const char*, const char*, const char*> cases[] = {
        {English, "Share", "Bagikan", "Share"},
        {Indonesian, "Share", "Bagikan", "Bagikan"},
        {Indonesian, "Share", "", ""},
        {Malay, "Send", "Kirim", "Hantar"},
        {Malay, "Later", "Nanti", "Later"},
        {Spanish, "Share", "Bagikan", "Compartir"},
        {French, "Exit PibboGo?", "", "Quitter PibboGo ?"},
        {Portuguese, "Quests", "", "Missões"},
        {German, "SETTINGS", "ATUR", "Einstellungen"},
        {Filipino, "Share", "Bagikan", "Ibahagi"},
        {Filipino, "Share ", "Bagikan", "Share "},
        {PibboLanguage(42), "Share", "Bagikan", "Share"}};
    for (const auto& [language, english, indonesian, shown] : cases)
    {
        PibboLocale::SetLanguage(language);
        EXPECT_EQ(T(english, indonesian), shown);
    }
    EXPECT_EQ(Prefs::GetString(PibboLocale::PrefKey), "en");
}

TEST_F(Locale, IsReadLenientlyAndAnnouncedOnceStored)
{
    for (const auto& [stored, language] : {std::pair{"ja", English}, {" FIL ", Filipino}, {"tl", Filipino}})
    {
        // Restarting makes the app read the setting again. Reading ignores case and blanks but
        // leaves the stored text alone.
        Prefs::SetString(PibboLocale::PrefKey, stored);
        Restart();
        EXPECT_EQ(PibboLocale::Current(), language);
        EXPECT_EQ(Prefs::GetString(PibboLocale::PrefKey), stored);
    }

    std::vector<std::string> announced;
    PibboLocale::OnLanguageChanged().Subscribe(this,
                                               [&] { announced.push_back(Prefs::GetString(PibboLocale::PrefKey)); });
    // The last restart left Filipino selected, so choosing it again announces nothing. The toggles
    // then go to English and Indonesian, and the listener already finds the new code in storage.
    PibboLocale::SetLanguage(Filipino);
    PibboLocale::ToggleLanguage();
    PibboLocale::ToggleLanguage();
    EXPECT_THAT(announced, testing::ElementsAre("en", "id"));
}
} // namespace
} // namespace Testing
