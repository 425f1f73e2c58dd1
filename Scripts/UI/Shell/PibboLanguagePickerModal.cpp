/*
 * Builds a scrolling list with one row per supported language and applies the tapped one. Show
 * stores the caller's callback before the rows are built, and a tap sets the language, closes the
 * picker and then calls back.
 */
#include "Scripts/UI/Shell/PibboLanguagePickerModal.h"

#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color ChipColor{0.84f, 0.91f, 0.96f, 1};
constexpr Color ActiveInk{0.05f, 0.36f, 0.30f, 1};

/// Right of the chip, between two fractions of the row's height.
Placement RowLine(float bottom, float top)
{
    // The chip ends at 20 + 116 = 136 units, so text that starts at 160 keeps a gap of 24.
    return Ui::Span({0, bottom}, {1, top}, {160, 0}, {-24, 0});
}
} // namespace

// When Open yields no picker, the callback is dropped and never called.
void PibboLanguagePickerModal::Show(Selected onSelected)
{
    if (PibboLanguagePickerModal* picker = Open())
    {
        picker->_onSelected = std::move(onSelected);
        picker->Build();
    }
}

void PibboLanguagePickerModal::Build()
{
    AddScrim(PopupScrim);
    Node& card = AddCard("LangPickerCard", Ui::Span({0.05f, 0.14f}, {0.95f, 0.86f}));
    CardHeader(card, T("Select Language", "Pilih Bahasa"), CloseActive, {.closeName = "CloseX"}).SetBold(true);

    Node& list =
        Ui::Scroll(card, "LangScroll", {.spacing = 24, .padding = {8, 8, 8, 24}}, Ui::Fill({24, 24, HeaderHeight, 24}))
            .Content();
    for (const PibboLanguageOption& option : PibboLocale::SupportedLanguages)
        BuildSpaciousLangRow(list, option, option.Language == PibboLocale::Current());
    AnimateIn(PopupScrim.A);
}

void PibboLanguagePickerModal::BuildSpaciousLangRow(Node& list, const PibboLanguageOption& option, bool isActive)
{
    Button& row = PlushButton(list, std::string("Lang_") + option.Code, {}, isActive ? MintAccent : SoftRowBg,
                              {.outline = isActive ? 3.5f : 2.6f, .lip = isActive ? -5.0f : -4.0f}, {.height = 164});
    OnClick(row, [this, language = option.Language] { Choose(language); });

    // The chip takes no hits, so a tap on it still counts for the row.
    UiImage& chip = Panel(row, "Code", {.color = isActive ? Color::White : ChipColor, .radius = 22, .hit = false},
                          Ui::Pinned(Anchor::Left, {20, 0}, {116, 84}));
    Ui::Label(chip, "Txt", option.Code, Bold(HeadingStyle(42, NavyInk, Align::Center)));
    // In a row 164 high this line spans about 79 to 154 and the one below it about 10 to 79, so
    // they meet without overlapping.
    Ui::Label(row, "Native", option.NativeName, Bold(SingleLine(HeadingStyle(44))), RowLine(0.48f, 0.94f));
    Ui::Label(row, "Sub", isActive ? "• " + T("Active", "Aktif") : option.EnglishName,
              Bold(SingleLine(BodyStyle(42, isActive ? ActiveInk : PebbleInk))), RowLine(0.06f, 0.48f));
}

void PibboLanguagePickerModal::Choose(PibboLanguage language)
{
    PibboSfx::PlayCoin();
    PibboLocale::SetLanguage(language);
    // The callback is moved out before Close, which may end this object; after that call no member
    // is touched.
    const Selected onSelected = std::exchange(_onSelected, {});
    Close();
    if (onSelected)
        onSelected(language);
}
} // namespace ZuviQuest::UI
