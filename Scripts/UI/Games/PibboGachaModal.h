#pragma once

#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class Button;
class UiImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The prize machine that a won mini-game opens. One press rolls one prize locally, with better odds on a win streak
/// above 2, plays the crank (0.6 s) and the capsule (0.85 s), grants the prize through the care economy and shows the
/// result card, whose button ends the mystery drop's sequence. Closed before the capsule opens, it grants nothing.
class PibboGachaModal final : public Modal<PibboGachaModal>
{
public:
    enum class Rarity
    {
        Common,
        Rare,
        Epic,
        Legendary
    };

    struct GachaPrize
    {
        Rarity Tier = Rarity::Common;
        std::string Title;
        std::string Subtitle;
        int BonusPts = 0;
        int BonusXp = 0;
        std::string ItemId;
        int ItemQty = 0;
        std::string WardrobeId;
        std::string SpriteResource;
    };

    static constexpr ModalInfo Info{.id = "pibbo_gacha", .rootName = "PibboGachaRoot", .sortingOrder = 178};

    /// Opens at once, closing the mini-game that hands over. `dropName` empty reads "Mystery Drop"; `onClosed` runs
    /// once, on whichever way the machine closes.
    static void Show(const std::string& dropName, int miniGameScore, std::function<void()> onClosed);

    /// One prize, from the draws of the world's chance.
    static GachaPrize RollPrize();
    /// The tier of a draw in 0..1 on the fever line or the win line.
    static Rarity TierOf(float draw, bool fever);
    /// The prize of a tier; `second` is the second draw in 0..1 and `commonPts` the drawn Common PTS.
    static GachaPrize PrizeOf(Rarity tier, float second, int commonPts);

    bool IsSpinning() const { return _spinning; }

private:
    void OnClosing() override;
    void OnModalDestroyed() override;

    void Build();
    void BuildStreakBadge(Node& card);
    void OnSpinClicked();
    Routine<> SpinSequence();
    void ShowBroadcastWinCard(GachaPrize prize, const std::string& evolution);
    Routine<> PopIcon(Ref<UiRect> icon);
    void Finish();

    std::string _dropName;
    int _miniGameScore = 0;
    std::function<void()> _onClosed;
    bool _spinning = false;

    Ref<Node> _card;
    Ref<UiRect> _machine;
    Ref<UiImage> _capsule;
    Ref<UiLabel> _status;
    Ref<Button> _spinButton;
    Ref<Node> _resultCard;
};
} // namespace ZuviQuest::UI
