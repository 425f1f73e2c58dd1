/*
 * Fills and lays out one row of the bottom sheet. Bind writes the texts and icon first, then has
 * the style pass derive the row height, the left inset and the text bands from what is now active.
 * SetSelectable comes after Bind, because Bind ends by styling the row as unselected. The optional
 * second detail line is a label made on demand and kept for later binds.
 */
#include "Scripts/UI/Hud/HudPanelRow.h"

#include "Engine/Core/Text.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float RowHeight = 162;
constexpr float TwoLineRowHeight = 212;
constexpr float IconInset = 154;
constexpr float PlainInset = 28;
constexpr float ValueColumn = 264;
constexpr Color SelectedRow{0.80f, 0.97f, 0.91f, 1};
constexpr Color IconHolderColor{0.85f, 0.94f, 0.98f, 1};
/// The value's pill stands out from either row colour: white on a chosen row, the chosen rows' mint on any other.
constexpr Color SelectedValuePill{1, 1, 1, 1};
constexpr Color PlainValuePill = SelectedRow;

/// Across the top of the row, between `bottom` and `top` measured down from its top edge.
void PlaceBand(UiLabel& text, float left, float bottom, float top)
{
    // Offsets count up from the top edge, so they are negative: a title from -76 to -22 lies 22 to
    // 76 below it. The right side stops 264 short to leave room for the value.
    UiRect::Of(text.GetNode()).Place(Ui::Span({0, 1}, {1, 1}, {left, bottom}, {-ValueColumn, top}, Anchor::Top));
}

void StyleText(UiLabel& text, const Font* font, float size, bool bold, Color color, Align align)
{
    // Starts from the label's own style, so settings not named here, and the font when none is
    // given, stay as they were.
    TextStyle style = text.Style();
    if (font)
        style.font = font;
    style.size = size;
    style.autoSizeMin = 0;
    style.outlineWidth = 0;
    style.wrap = false;
    style.ellipsis = true;
    style.bold = bold;
    style.align = align;
    text.SetStyle(style);
    text.SetColor(color);
    text.IsHitTarget = false;
}
} // namespace

void HudPanelRow::Bind(const std::string& title, const std::string& detail, const std::string& value,
                       const SpritePtr& icon)
{
    if (Title)
        Title->SetText(title);
    std::string firstLine = detail;
    std::string secondLine;
    // Only the first line feed splits: "Open now\n 2 km " becomes "Open now" and "2 km". A detail
    // without one is shown untrimmed.
    if (const std::size_t feed = detail.find('\n'); feed != std::string::npos)
    {
        firstLine = Text::Trim(detail.substr(0, feed));
        secondLine = Text::Trim(detail.substr(feed + 1));
    }
    if (Detail)
        Detail->SetText(firstLine);
    if (!Text::Trim(secondLine).empty())
    {
        // Created once and reused, so binding the same row again does not pile up labels.
        if (!_detailLine2 && Detail)
        {
            UiLabel& line = Ui::Label(GetNode(), "DetailLine2", {}, BodyStyle());
            line.IsHitTarget = false;
            _detailLine2 = line;
        }
        if (_detailLine2)
        {
            _detailLine2->SetText(secondLine);
            _detailLine2->GetNode().SetActive(true);
        }
    }
    else if (_detailLine2)
    {
        // Emptied and hidden rather than destroyed; either is enough for HasSecondLine to answer
        // false and the row to shrink back.
        _detailLine2->SetText({});
        _detailLine2->GetNode().SetActive(false);
    }
    if (Value)
        Value->SetText(value);
    if (Icon)
    {
        Icon->SetSprite(icon);
        Icon->SetEnabled(bool(icon));
        Icon->GetNode().SetActive(bool(icon));
        // An icon placed directly on the row has the row as its parent, and hiding that would hide
        // everything.
        if (Node* holder = Icon->GetNode().Parent(); holder && holder != &GetNode())
            holder->SetActive(bool(icon));
    }
    // Must follow the text and icon changes above, since the layout reads their active state.
    ApplyStorybookStyle(false);
}

bool HudPanelRow::HasSecondLine() const
{
    // Read from the label itself rather than a stored flag, so it also holds for a cloned row.
    return _detailLine2 && _detailLine2->GetNode().IsActiveSelf() && !Text::Trim(_detailLine2->Text()).empty();
}

void HudPanelRow::ApplyStorybookStyle(bool selected)
{
    const bool twoLines = HasSecondLine();
    Ui::SetLayout(GetNode(), {.minHeight = twoLines ? TwoLineRowHeight : RowHeight,
                              .preferredHeight = twoLines ? TwoLineRowHeight : RowHeight});
    if (auto* image = GetNode().Get<UiImage>())
    {
        image->SetSprite(UiSprites::Rounded(26));
        image->SetColor(selected ? SelectedRow : SoftRowBg);
    }
    // Without an icon the texts move left from 154 to 28.
    const bool hasIcon = Icon && Icon->GetNode().IsActiveSelf();
    const float left = hasIcon ? IconInset : PlainInset;
    if (Value)
    {
        StyleText(*Value, HeadingFont(), 36, true, NavyInk, Align::Center);
        // The pill is placed and tinted only when it is a separate holder; otherwise this would
        // move the row itself.
        if (Node* holder = Value->GetNode().Parent(); holder && holder != &GetNode())
        {
            UiRect::Of(*holder).Place(Ui::Pinned(Anchor::Right, {-20, 0}, {224, 76}));
            if (auto* image = holder->Get<UiImage>())
                image->SetColor(selected ? SelectedValuePill : PlainValuePill);
            UiRect::Of(Value->GetNode()).Place(Ui::Fill(Insets(10, 10, 0, 0)));
        }
    }
    if (Title)
    {
        StyleText(*Title, HeadingFont(), 42, true, NavyInk, Align::Left);
        // With two lines the bands run 16 to 70, 78 to 132 and 140 to 194 below the top, inside a
        // height of 212.
        PlaceBand(*Title, left, twoLines ? -70.0f : -76.0f, twoLines ? -16.0f : -22.0f);
    }
    if (Detail)
    {
        StyleText(*Detail, BodyFont(), 36, false, DetailInk, Align::Left);
        PlaceBand(*Detail, left, twoLines ? -132.0f : -138.0f, twoLines ? -78.0f : -88.0f);
    }
    if (twoLines)
    {
        StyleText(*_detailLine2, BodyFont(), 36, true, FernInk, Align::Left);
        PlaceBand(*_detailLine2, left, -194, -140);
    }
    if (Icon)
        if (Node* holder = Icon->GetNode().Parent(); holder && holder != &GetNode())
            if (auto* image = holder->Get<UiImage>())
                image->SetColor(IconHolderColor);
}

void HudPanelRow::SetSelectable(std::function<void()> callback, bool selected)
{
    // Without an image nothing happens at all: no button is made and the selected colour is not
    // applied.
    if (!GetNode().Get<UiImage>())
        return;
    Button& button = GetNode().GetOrAdd<Button>();
    // Drops the earlier callback, so calling this again replaces the action instead of running
    // both.
    button.OnClick.Clear();
    button.OnClick.Subscribe(this, [callback = std::move(callback)] {
        // Copied, since the callback usually rebuilds the sheet and so destroys this row.
        if (const std::function<void()> run = callback)
            run();
    });
    ApplyStorybookStyle(selected);
}

void HudPanelRow::CopyFrom(const HudPanelRow& original, const CloneMap& map)
{
    // The references are mapped so that the clone points at its own labels and icon, not the
    // template's.
    Title = map(original.Title);
    Detail = map(original.Detail);
    Value = map(original.Value);
    Icon = map(original.Icon);
    _detailLine2 = map(original._detailLine2);
}
} // namespace ZuviQuest::UI
