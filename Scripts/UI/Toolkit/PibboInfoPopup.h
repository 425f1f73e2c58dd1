#pragma once

#include "Scripts/UI/Toolkit/Modal.h"

namespace ZuviQuest::UI
{
/// The explanation card. It lies above every screen and outside their coordination: it closes none, and the back key
/// leaves it. A tap anywhere closes it.
class PibboInfoPopup final : public Modal<PibboInfoPopup>
{
public:
    static constexpr ModalInfo Info{.rootName = "PibboInfoPopupBackdropRoot", .sortingOrder = 230};

    /// The "i" button that shows the card; `HeaderCorner(1)` is its usual place. At 84 by 84 it is a full circle.
    static Button& CreateCircleButton(Ui::NodeArg parent, std::string name, std::string infoTitle, std::string infoBody,
                                      const Placement& place);
    /// Replaces a card that is up. The card grows with its body, and scrolls it when the screen is too low.
    static void Show(std::string title, std::string body);

private:
    void Build(std::string title, std::string body);
    void BuildBody(Node& card, std::string body);
};
} // namespace ZuviQuest::UI
