#pragma once

#include "Scripts/UI/Toolkit/Modal.h"

namespace ZuviQuest::UI
{
/// The card that celebrates an evolution, or shows the current stage when asked for. It waits while another screen is
/// open, and only one is ever shown.
class PibboEvolutionModal final : public Modal<PibboEvolutionModal>
{
public:
    static constexpr ModalInfo Info{
        .id = "pibbo_evolution", .rootName = "PibboEvolutionModalRoot", .sortingOrder = 165, .closeSeconds = 0};

    /// `stage` is 0..3; a bonus below 1 is none. While another screen is open the card opens once all have closed,
    /// with these values.
    static void Show(int stage, std::string evolutionTitle, int level, int bonusPts);
    /// The care system's current stage, title and level, without a bonus.
    static void Show();

    /// "EVOLUTION STAGE {stage + 1}/4!" and so on; public for the screens that quote them.
    static std::string BannerText(int stage);
    static std::string PerkText(int stage, int bonusPts);

private:
    void Build(int stage, const std::string& title, int level, int bonusPts);
    Routine<> PopIn(Ref<UiRect> icon);
};
} // namespace ZuviQuest::UI
