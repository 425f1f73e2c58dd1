#pragma once

#include "Scripts/Game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ZuviQuest::Core
{
enum class PibboLanguage : std::int32_t
{
    English,
    Indonesian,
    Malay,
    Spanish,
    French,
    Portuguese,
    German,
    Filipino
};

struct PibboLanguageOption
{
    PibboLanguage Language;
    const char* Code; ///< Upper case, as the interface shows it.
    const char* NativeName;
    const char* EnglishName;
};

/// The display language, which is stored across launches. Texts are written at their call sites in English and
/// Indonesian; the other languages translate a small dictionary of interface words and otherwise show English.
class PibboLocale
{
public:
    static constexpr auto PrefKey = "PibboGo_Language_v1";

    static constexpr std::array<PibboLanguageOption, 8> SupportedLanguages{{
        {PibboLanguage::English, "EN", "English", "English (Default)"},
        {PibboLanguage::Indonesian, "ID", "Bahasa Indonesia", "Indonesian"},
        {PibboLanguage::Malay, "MS", "Bahasa Melayu", "Malay"},
        {PibboLanguage::Spanish, "ES", "Español", "Spanish"},
        {PibboLanguage::French, "FR", "Français", "French"},
        {PibboLanguage::Portuguese, "PT", "Português", "Portuguese"},
        {PibboLanguage::German, "DE", "Deutsch", "German"},
        {PibboLanguage::Filipino, "FIL", "Filipino", "Filipino"},
    }};

    /// The text to show in the current language.
    static std::string T(std::string_view english, std::string_view indonesian);

    static PibboLanguage Current();
    static bool IsEnglish() { return Current() == PibboLanguage::English; }
    static bool IsIndonesian() { return Current() == PibboLanguage::Indonesian; }
    static const PibboLanguageOption& CurrentOption();
    static std::string CurrentDisplayName() { return CurrentOption().NativeName; }
    static std::string CurrentShortCode() { return CurrentOption().Code; }

    /// Stores and announces a change; setting the current language does nothing.
    static void SetLanguage(PibboLanguage language);
    /// Moves on to the next supported language, wrapping round, and returns it.
    static PibboLanguage ToggleLanguage();

    /// Raised after the change has been stored.
    static Event<PibboLanguage>& OnLanguageChanged();

private:
    /// From the English text, in lower case, to its translation.
    using Dictionary = std::unordered_map<std::string, std::string_view>;

    /// Null for a language that has none.
    static const Dictionary* DictionaryOf(PibboLanguage language);
    static std::optional<std::string_view> TryLookup(const Dictionary& map, std::string_view key);
};

/// Short for `PibboLocale::T`.
inline std::string T(std::string_view english, std::string_view indonesian)
{
    return PibboLocale::T(english, indonesian);
}
} // namespace ZuviQuest::Core
