/*
 * Holds the display language and turns interface texts into it. The stored code is read once, when
 * the shared setting is first used, and from then on Current answers from memory; SetLanguage
 * updates that memory, then the preferences, then the listeners. T picks the Indonesian text
 * directly and sends the other languages through a dictionary built from one table. The enum
 * values, the order of SupportedLanguages and the table's columns all index one another, so a new
 * language must be added at the same position in each.
 */
#include "Scripts/Core/PibboLocale.h"

#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"

namespace ZuviQuest::Core
{
namespace
{
// The supported languages without English and Indonesian, whose texts come from the call sites: 8
// - 2 = 6. Each row needs one word for each; a short row would be filled with null pointers, from
// which no string_view may be built.
constexpr std::size_t DictionaryCount = 6;

/// English, Malay, Spanish, French, Portuguese, German, Filipino.
constexpr const char* Words[][1 + DictionaryCount] = {
    {"Menu", "Menu", "Menú", "Menu", "Menu", "Menü", "Menu"},
    {"Items", "Barang", "Objetos", "Objets", "Itens", "Items", "Mga Gamit"},
    {"Quests", "Misi", "Misiones", "Quêtes", "Missões", "Aufgaben", "Mga Misyon"},
    {"Market", "Pasar", "Tienda", "Boutique", "Loja", "Markt", "Tindahan"},
    {"Photo", "Foto", "Foto", "Photo", "Foto", "Foto", "Larawan"},
    {"Profile", "Profil", "Perfil", "Profil", "Perfil", "Profil", "Profile"},
    {"Settings", "Tetapan", "Ajustes", "Paramètres", "Ajustes", "Einstellungen", "Mga Setting"},
    {"Wallet", "Dompet", "Cartera", "Portefeuille", "Carteira", "Wallet", "Wallet"},
    {"My Wallet", "Dompet Saya", "Mi Cartera", "Mon Portefeuille", "Minha Carteira", "Mein Wallet", "Aking Wallet"},
    {"Language", "Bahasa", "Idioma", "Langue", "Idioma", "Sprache", "Wika"},
    {"Select Language", "Pilih Bahasa", "Elegir Idioma", "Choisir la Langue", "Escolher Idioma", "Sprache wählen",
     "Pumili ng Wika"},
    {"Background Music", "Muzik Latar", "Música", "Musique", "Música", "Musik", "Musika"},
    {"Sound Effects", "Kesan Bunyi", "Sonidos", "Effets Sonores", "Efeitos Sonoros", "Soundeffekte", "Tunog"},
    {"Nearby", "Berdekatan", "Cerca", "Proche", "Perto", "In der Nähe", "Malapit"},
    {"Friends", "Rakan", "Amigos", "Amis", "Amigos", "Freunde", "Kaibigan"},
    {"Voice", "Suara", "Voz", "Voix", "Voz", "Sprache", "Boses"},
    {"Mute OFF", "Senyap", "Silenciar", "Muet", "Silenciar", "Stumm", "I-mute"},
    {"QR Code", "Kod QR", "Código QR", "Code QR", "Código QR", "QR-Code", "QR Code"},
    {"Scan QR", "Imbas QR", "Escanear QR", "Scanner QR", "Escanear QR", "QR scannen", "I-scan QR"},
    {"My QR Code", "Kod QR Saya", "Mi Código QR", "Mon Code QR", "Meu Código QR", "Mein QR-Code", "Aking QR Code"},
    {"Copy", "Salin", "Copiar", "Copier", "Copiar", "Kopieren", "Kopyahin"},
    {"Share", "Kongsi", "Compartir", "Partager", "Compartilhar", "Teilen", "Ibahagi"},
    {"Cancel", "Batal", "Cancelar", "Annuler", "Cancelar", "Abbrechen", "Kanselahin"},
    {"Close", "Tutup", "Cerrar", "Fermer", "Fechar", "Schließen", "Isara"},
    {"Confirm Payment", "Sahkan Bayaran", "Confirmar Pago", "Confirmer Paiement", "Confirmar Pagamento",
     "Zahlung bestätigen", "Kumpirmahin ang Bayad"},
    {"Pay in Wallet", "Bayar di Dompet", "Pagar en Cartera", "Payer via Wallet", "Pagar na Carteira",
     "Im Wallet zahlen", "Magbayad sa Wallet"},
    {"Add", "Tambah", "Añadir", "Ajouter", "Adicionar", "Hinzufügen", "Idagdag"},
    {"Pay", "Bayar", "Pagar", "Payer", "Pagar", "Zahlen", "Magbayad"},
    {"Driver", "Pemandu", "Conductor", "Chauffeur", "Motorista", "Fahrer", "Driver"},
    {"Order", "Pesanan", "Pedido", "Commande", "Pedido", "Bestellung", "Order"},
    {"Book Ride", "Tempah Ride", "Pedir Viaje", "Réserver", "Pedir Viagem", "Fahrt buchen", "Mag-book ng Ride"},
    {"Accept", "Terima", "Aceptar", "Accepter", "Aceitar", "Annehmen", "Tanggapin"},
    {"Decline", "Tolak", "Rechazar", "Refuser", "Recusar", "Ablehnen", "Tanggihan"},
    {"Send", "Hantar", "Enviar", "Envoyer", "Enviar", "Senden", "Magpadala"},
    {"Buy", "Beli", "Comprar", "Acheter", "Comprar", "Kaufen", "Bumili"},
    {"Helper", "Kurier", "Repartidor", "Coursier", "Entregador", "Kurier", "Courier"},
    {"Switch Account / Exit", "Tukar Akaun / Keluar", "Cambiar Cuenta / Salir", "Changer Compte / Quitter",
     "Trocar Conta / Sair", "Konto wechseln / Ende", "Palit Account / Lumabas"},
    {"Exit PibboGo?", "Keluar dari PibboGo?", "¿Salir de PibboGo?", "Quitter PibboGo ?", "Sair do PibboGo?",
     "PibboGo beenden?", "Lumabas sa PibboGo?"},
};

PibboLanguage StoredLanguage()
{
    // Codes are saved in lower case but listed in upper case, so the case is raised before
    // comparing. A missing preference reads as English, and so does a code that matches nothing.
    const auto code = Text::ToUpper(Text::Trim(Prefs::GetString(PibboLocale::PrefKey, "en")));
    // Filipino is listed as "FIL", so the loop below would not find "TL" and would fall back to
    // English.
    if (code == "TL")
        return PibboLanguage::Filipino;
    for (const auto& option : PibboLocale::SupportedLanguages)
    {
        if (code == option.Code)
            return option.Language;
    }
    return PibboLanguage::English;
}

struct LanguageSetting
{
    // Runs when the setting is first created, so a preference written later by other means does
    // not change the running language.
    PibboLanguage Current = StoredLanguage();
    Event<PibboLanguage> OnChanged;
};
} // namespace

std::string PibboLocale::T(std::string_view english, std::string_view indonesian)
{
    const auto language = Current();
    if (language == PibboLanguage::Indonesian)
        return std::string(indonesian);
    // English has no dictionary and a word may be absent from one; both cases show the English
    // text. In Spanish, "Wallet" gives "Cartera", while a sentence that is not in the table stays
    // English.
    const auto* dictionary = DictionaryOf(language);
    return std::string(dictionary ? TryLookup(*dictionary, english).value_or(english) : english);
}

PibboLanguage PibboLocale::Current()
{
    return Static<LanguageSetting>().Current;
}

const PibboLanguageOption& PibboLocale::CurrentOption()
{
    const auto index = static_cast<std::size_t>(Current());
    // Relies on each option standing at the index of its enum value. A value outside the list,
    // such as one made by a cast, falls back to the first entry, English.
    return SupportedLanguages[index < SupportedLanguages.size() ? index : 0];
}

void PibboLocale::SetLanguage(PibboLanguage language)
{
    auto& setting = Static<LanguageSetting>();
    if (language == setting.Current)
        return;
    // Must come before the write below, because CurrentOption takes its code from this field.
    setting.Current = language;
    Prefs::SetString(PrefKey, Text::ToLower(CurrentOption().Code));
    Prefs::Save();
    // Raised last, so a listener that calls Current or T already gets the new language.
    setting.OnChanged.Raise(language);
}

PibboLanguage PibboLocale::ToggleLanguage()
{
    // From Filipino, 7 + 1 = 8 and 8 % 8 = 0, which is English again.
    const auto next = static_cast<std::size_t>(CurrentOption().Language) + 1;
    SetLanguage(SupportedLanguages[next % SupportedLanguages.size()].Language);
    return Current();
}

Event<PibboLanguage>& PibboLocale::OnLanguageChanged()
{
    return Static<LanguageSetting>().OnChanged;
}

const PibboLocale::Dictionary* PibboLocale::DictionaryOf(PibboLanguage language)
{
    if (language < PibboLanguage::Malay || language > PibboLanguage::Filipino)
        return nullptr;

    // Built once, on the first request for any of these languages, and kept until the program
    // ends, so the returned pointer stays valid. The values are views of the string literals in
    // the table and need no storage of their own.
    static const auto dictionaries = [] {
        std::array<Dictionary, DictionaryCount> maps;
        for (const auto& row : Words)
        {
            // Column 0 is the key, so translation i sits in column i + 1. The keys are lowered
            // here and in TryLookup alike; if a key appeared twice, emplace would keep the first
            // row.
            for (std::size_t i = 0; i < DictionaryCount; ++i)
                maps[i].emplace(Text::ToLower(row[0]), row[i + 1]);
        }
        return maps;
    }();
    // Malay, value 2, takes map 0; French, value 4, takes map 2, which was filled from column 3.
    return &dictionaries[static_cast<std::size_t>(language) - static_cast<std::size_t>(PibboLanguage::Malay)];
}

std::optional<std::string_view> PibboLocale::TryLookup(const Dictionary& map, std::string_view key)
{
    const auto found = map.find(Text::ToLower(key));
    return found == map.end() ? std::nullopt : std::optional(found->second);
}
} // namespace ZuviQuest::Core
