#pragma once

#include "Scripts/Core/PibboLocale.h"
#include "Scripts/UI/Toolkit/Modal.h"

namespace ZuviQuest::UI
{
/// The list of display languages. It opens over the screen that asked for it, and the back key leaves it alone.
class PibboLanguagePickerModal final : public Modal<PibboLanguagePickerModal>
{
public:
    using Selected = std::function<void(PibboLanguage)>;

    static constexpr ModalInfo Info{.rootName = "PibboLanguagePickerRoot", .sortingOrder = 192};

    /// `onSelected` hears of a tapped row, also the current language's, after the language is set.
    static void Show(Selected onSelected = {});

private:
    void Build();
    void BuildSpaciousLangRow(Node& list, const PibboLanguageOption& option, bool isActive);
    void Choose(PibboLanguage language);

    Selected _onSelected;
};
} // namespace ZuviQuest::UI
