#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/Text/TextStyle.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/QuestDtos.h"

namespace Engine
{
class AlphaGroup;
class Button;
class LayoutElement;
class ScrollView;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Data
{
struct PlayerData;
}

namespace ZuviQuest::UI
{
class MapHudPanels;

/// The map HUD's foldable card of at most three daily quests. Its rows come from one source, chosen afresh at every
/// refresh: the care economy's quests while it exists, else the server's list of today, which the card polls itself
/// while it is shown, else the older world-data client's cached quests. A tap on a care quest claims it; a tap on a
/// server quest opens its details and, when it can be claimed, a button that claims it through `QuestClaimManager`.
///
/// The HUD panels add it to their node and call `Init`; it builds its widgets under their layout root, copying the
/// look of their objective text, and keeps them while the HUD lives. Its layout and fold are in
/// QuestTodoList.Layout.cpp.
class QuestTodoList final : public Component
{
public:
    static constexpr int MaxItems = 3;
    static constexpr double ServerPollSeconds = 30;
    static constexpr double ServerRetrySeconds = 300;
    static constexpr double UnusableRetrySeconds = 15;
    static constexpr double SignedOutRetrySeconds = 5;
    static constexpr double RowRefreshSeconds = 1;

    static constexpr float CardWidth = 668;
    static constexpr float HeaderHeight = 78;
    static constexpr float RowHeight = 104;
    static constexpr float RowGap = 12;
    static constexpr float ExpandedExtra = 96;
    static constexpr float ClaimExtra = 64;
    static constexpr float MaxViewportHeight = 360;
    static constexpr auto ExpandedPrefKey = "zq.quests.expanded.v2";

    /// What one row shows.
    struct Entry
    {
        /// "pibbo:" and a care quest id, or "daily:" and a server or cached id.
        std::string Id;
        std::string Title;
        /// The reward line.
        std::string Sub;
        /// The details, shown while the row is open.
        std::string Extra;
        /// Progress or a status mark.
        std::string Progress;
        /// The care quest's id or the server's template id; none for a cached row.
        std::optional<std::string> TemplateId;
        /// The quest day of a server row.
        std::optional<std::string> QuestDate;
        bool Complete = false;
        bool Claimable = false;
        bool Claimed = false;
    };

    /// One built row.
    struct RowView
    {
        std::string Id;
        Entry Data;
        Ref<Node> Rect;
        Ref<LayoutElement> Layout;
        Ref<UiImage> Background;
        Ref<UiImage> BoxRing;
        Ref<UiImage> BoxFill;
        Ref<UiLabel> Title;
        Ref<UiLabel> Sub;
        Ref<UiLabel> Progress;
        Ref<UiLabel> Extra;
        Ref<Node> ClaimButton;
        Ref<Button> ClaimControl;
        Ref<UiLabel> ClaimLabel;
    };

    /// Builds the card once, when the panels have a layout root and an objective text; otherwise it stays inert.
    void Init(MapHudPanels& panels);

    /// The card's node, placed by the HUD's top layout; null until built.
    Node* Card() const { return _card.Get(); }
    bool IsBuilt() const { return _built; }
    bool Expanded() const { return _expanded; }
    float Height() const { return _height; }
    float OpenHeight() const { return _openHeight; }
    const std::vector<RowView>& Rows() const { return _rows; }

    /// Unfolds or folds, and remembers which.
    void Toggle();
    /// Folds at once without remembering it; the modal coordinator calls it when a screen opens.
    void CollapseImmediate();
    /// The card is shown exactly while not suppressed.
    void SetSuppressed(bool suppressed);

private:
    void OnUpdate() override;
    void OnPause(bool paused) override;

    // Contents, polling and taps, in QuestTodoList.cpp.
    std::vector<Entry> GatherEntries();
    std::vector<Entry> CareEntries() const;
    std::vector<Entry> ServerEntries() const;
    std::vector<Entry> CachedEntries() const;
    void Refresh();
    void EnsureScope();
    bool IsScopeCurrent() const;
    void PollStep();
    Routine<> PollServer(std::int64_t generation);
    void FoldOnPressOutside();
    void OnRowTapped(const std::string& id);
    void OnClaimTapped(const std::string& id);

    // Widgets and fold, in QuestTodoList.Layout.cpp.
    void BuildCard();
    /// The objective detail's font in the given look, with an ellipsis and without tags, outline or strike.
    TextStyle CopyStyle(float size, Color color, bool bold, Align align, bool wrap) const;
    /// A copy of the objective detail in CopyStyle. No hits.
    UiLabel& CopyText(Node& parent, std::string name, float size, Color color, bool bold, Align align, bool wrap);
    RowView BuildRow(const Entry& entry);
    void BindRow(RowView& row) const;
    void ApplyHeader();
    void ApplyRowStates();
    void Resize();
    void ApplyFold();
    void AnimateFold();

    Ref<MapHudPanels> _panels;
    std::vector<RowView> _rows;
    std::optional<std::string> _selectedId;
    double _nextRefresh = 0;
    std::optional<std::vector<ServerQuest>> _server;
    double _nextServerPoll = 0;
    bool _polling = false;
    bool _serverAvailable = false;
    std::optional<std::string> _serverDate;
    std::string _scopeAccount;
    std::shared_ptr<Data::PlayerData> _scopePlayer;
    std::int64_t _scopeSession = -1;
    std::int64_t _pollGeneration = 0;
    int _claimRevision = 0;

    Ref<Node> _card;
    Ref<Node> _content;
    Ref<ScrollView> _scroll;
    Ref<UiLabel> _title;
    Ref<UiLabel> _summary;
    Ref<UiLabel> _emptyText;
    Ref<UiImage> _cardImage;
    Ref<AlphaGroup> _bodyGroup;
    Ref<Node> _headerHit;
    Ref<Node> _closePillObj;
    Ref<UiImage> _closePill;
    Ref<UiLabel> _closePillLabel;
    bool _built = false;
    bool _expanded = true;
    bool _suppressed = false;
    float _height = HeaderHeight;
    float _targetHeight = HeaderHeight;
    float _openHeight = HeaderHeight;
};
} // namespace ZuviQuest::UI
