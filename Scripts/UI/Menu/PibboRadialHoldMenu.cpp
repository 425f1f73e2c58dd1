/*
 * Opens a fan of round buttons around an anchor and turns pointer positions into a choice. Open
 * replaces a menu that is still showing, fills in the new component and calls Build, which places
 * the scrim, the options and the hint bar in coordinates measured from the layer's centre. From
 * then on OnUpdate drives the option scales, while PointerMoved and Release share IndexAt as their
 * hit test. A taken option ends in Choose, whether by click or by release. The shared Place
 * remembers the menu until Close or OnDestroy clears it.
 */
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"

#include "Engine/Ui/Canvas.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color ScrimColor{0.04f, 0.08f, 0.16f, 0.35f};
constexpr float HalfOption = PibboRadialHoldMenu::OptionSize / 2;
constexpr float ArcHeadroom = 96; ///< Added to the half-width of the row of centres for the arc's radius.
constexpr Vec2 HintSize{600, 88};
constexpr float HintGap = 24;
constexpr float CaptionSize = 36;
constexpr float CaptionInset = 8;
constexpr float HoverSharpness = 18; ///< Per second, of the exponential approach to the hovered scale.

struct Place
{
    Ref<PibboRadialHoldMenu> Active;
};

Place& State()
{
    return Static<Place>();
}

float HalfRow(int count)
{
    return static_cast<float>(count - 1) * 0.5f * PibboRadialHoldMenu::Step;
}

TextStyle CaptionStyle(const Font* font, Color color)
{
    TextStyle style = Bold(HeadingStyle(CaptionSize, color, Align::Center));
    style.font = font ? font : style.font;
    style.wrap = false;
    return style;
}
} // namespace

PibboRadialHoldMenu* PibboRadialHoldMenu::Active()
{
    const Ref<PibboRadialHoldMenu>& active = State().Active;
    // The node may have been destroyed without Close, so a Ref that is no longer alive counts as
    // no menu.
    return active.IsAlive() ? active.Get() : nullptr;
}

PibboRadialHoldMenu* PibboRadialHoldMenu::Open(Node* anchor, const std::vector<Option>& options, const Font* font,
                                               bool sticky, std::string idleHint, int sortingOrder)
{
    // Runs before the arguments are checked, so a call that returns null has still closed the
    // previous menu.
    Close();
    Canvas* host = anchor && !options.empty() ? Canvas::RootOf(*anchor) : nullptr;
    if (!host)
        return nullptr;
    Node& layer = Ui::Layer(*host, "PibboRadialHoldMenu", sortingOrder);
    auto& menu = layer.Add<PibboRadialHoldMenu>();
    State().Active = &menu;
    // Build reads the root, the idle hint and the options, so they are all set before it runs.
    menu._root = Ui::RectOf(layer);
    menu._idleHint = std::move(idleHint);
    menu._openedAt = Time::Unscaled();
    menu._options = options;
    menu.Build(*anchor, font, sticky);
    return &menu;
}

void PibboRadialHoldMenu::Close()
{
    // The shared reference is emptied before the node is destroyed, so OnDestroy of the old menu
    // finds nothing of its own to clear.
    if (const Ref<PibboRadialHoldMenu> menu = std::exchange(State().Active, nullptr); menu.IsAlive())
        menu->GetNode().Destroy();
}

float PibboRadialHoldMenu::ArcRadius(int count)
{
    // Up to four options use the fixed 420; five have a half-row of 384 and so get 480. The radius
    // always exceeds the half-row, which keeps the square root in ArcOffset above zero.
    return std::max(HalfRow(count) + ArcHeadroom, Radius);
}

Vec2 PibboRadialHoldMenu::ArcOffset(int index, int count)
{
    // Centres are evenly spaced in x, not in angle, and y follows from the circle. With three
    // options, index 0 gives x = -192 and y of about 373.5, and index 1 gives (0, 420).
    const float radius = ArcRadius(count);
    const float x = static_cast<float>(index) * Step - HalfRow(count);
    return {x, std::sqrt(radius * radius - x * x)};
}

float PibboRadialHoldMenu::EdgeShift(float leftmostCentre, float rightmostCentre, float xMin, float xMax)
{
    // The left edge is tested first and wins when the row is too wide for both. With xMin = -540,
    // a leftmost centre of -500 has its edge at -584, so the row moves right by 68 to reach -516.
    if (leftmostCentre - HalfOption < xMin + EdgeMargin)
        return (xMin + EdgeMargin) - (leftmostCentre - HalfOption);
    if (rightmostCentre + HalfOption > xMax - EdgeMargin)
        return (xMax - EdgeMargin) - (rightmostCentre + HalfOption);
    return 0;
}

void PibboRadialHoldMenu::Build(Node& anchor, const Font* font, bool sticky)
{
    Button& scrim = Ui::Button(*this, "Scrim", {.color = ScrimColor});
    scrim.SetTinting(false);
    // Only sticky mode dismisses by a tap here; in hold mode cancelling is left to Release.
    scrim.SetInteractable(sticky);
    scrim.OnClick.Subscribe(this, [] { Close(); });

    // The anchor's rectangle may have moved since the last layout.
    Canvas::RootOf(anchor)->GetNode().Get<UiRect>()->LayoutNow();
    UiRect& anchorRect = Ui::RectOf(anchor);
    const Box2 box = _root->LocalBox();
    // Goes through screen space to get from the anchor's local space to the layer's, then
    // subtracts the box centre because the options are placed from there.
    const Vec2 anchorCentre =
        _root->ScreenToLocal(anchorRect.LocalToScreen(anchorRect.LocalBox().Center())) - box.Center();
    const int count = static_cast<int>(_options.size());
    const float left = anchorCentre.x + ArcOffset(0, count).x;
    const float right = anchorCentre.x + ArcOffset(count - 1, count).x;
    // One shift serves the whole row, so the shape of the arc is kept.
    const Vec2 shift{EdgeShift(left, right, box.Min.x - box.Center().x, box.Max.x - box.Center().x), 0};
    for (int i = 0; i < count; ++i)
        BuildOption(i, anchorCentre + ArcOffset(i, count) + shift, font);

    const float halfWidth = box.Width() / 2;
    // Keeps the whole bar on the layer: with a box 1080 wide, its centre stays between -216 and
    // 216.
    const float hintX =
        Clamp(anchorCentre.x + shift.x, -halfWidth + HintSize.x / 2 + HintGap, halfWidth - HintSize.x / 2 - HintGap);
    BuildHintBar({hintX, anchorCentre.y + ArcRadius(count) + HalfOption + HintGap + HintSize.y / 2}, font);
}

void PibboRadialHoldMenu::BuildOption(int index, Vec2 centre, const Font* font)
{
    const Option& option = _options[static_cast<std::size_t>(index)];
    Button& button = PlushButton(*this, "Opt_" + option.Label, option.Label, option.Bg,
                                 {.radius = static_cast<int>(HalfOption),
                                  .outline = 4,
                                  .lip = 0,
                                  .bounce = false,
                                  .labelName = "Lbl",
                                  .labelInset = CaptionInset,
                                  .labelStyle = CaptionStyle(font, option.Fg)},
                                 Ui::Centered({OptionSize, OptionSize}, centre));
    button.OnClick.Subscribe(this, [this, index] { Choose(index); });
    UiRect& rect = Ui::RectOf(button);
    // Starts at zero size; OnUpdate grows it.
    rect.SetScale(Vec2(0, 0));
    // Appended in option order, so an index into _items is also an index into _options.
    _items.emplace_back(&rect);
}

void PibboRadialHoldMenu::BuildHintBar(Vec2 centre, const Font* font)
{
    UiImage& bar = Panel(*this, "Hint", {.color = NavyInk, .radius = static_cast<int>(HintSize.y / 2), .hit = false},
                         Ui::Centered(HintSize, centre));
    _hintObj = &bar.GetNode();
    _hintTxt = &Ui::Label(bar, "Txt", {}, CaptionStyle(font, Color::White), Ui::Fill({CaptionInset, 0}));
    ShowHint(_idleHint);
}

void PibboRadialHoldMenu::ShowHint(const std::string& text)
{
    _hintTxt->SetText(text);
    _hintObj->SetActive(!text.empty());
}

int PibboRadialHoldMenu::IndexAt(Vec2 screenPos) const
{
    if (!_root.IsAlive())
        return -1;
    const Vec2 local = _root->ScreenToLocal(screenPos) - _root->LocalBox().Center();
    int best = -1;
    // Neighbours are 192 apart horizontally but two reaches add up to 208, so the zones can
    // overlap and the nearest centre wins.
    float bestDistance = HitRadius;
    for (int i = 0; i < static_cast<int>(_items.size()); ++i)
    {
        if (!_items[static_cast<std::size_t>(i)].IsAlive())
            continue;
        // Ties go to the later option.
        const float distance = Distance(local, _items[static_cast<std::size_t>(i)]->Position());
        if (distance <= bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PibboRadialHoldMenu::PointerMoved(Vec2 screenPos)
{
    const int hit = IndexAt(screenPos);
    // Moves within the same option stop here, so the tap sound plays once per entry.
    if (hit == _hover)
        return;
    _hover = hit;
    if (hit >= 0)
    {
        PibboSfx::PlayTap();
        ShowHint(_options[static_cast<std::size_t>(hit)].Hint);
    }
    else
        ShowHint(_idleHint);
}

void PibboRadialHoldMenu::Release(Vec2 screenPos)
{
    const int hit = IndexAt(screenPos);
    if (hit >= 0)
        Choose(hit);
    else
    {
        Log::Message("[RadialMenu] cancelled (released outside the options)");
        Close();
    }
}

void PibboRadialHoldMenu::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(_options.size()))
    {
        Close();
        return;
    }
    const Option& option = _options[static_cast<std::size_t>(index)];
    // Copied because Close destroys the menu that owns the options, and the callback runs after
    // that.
    const std::function<void()> onSelect = option.OnSelect;
    Log::Message("[RadialMenu] chose {}", option.Label);
    Close();
    if (onSelect)
        onSelect();
}

void PibboRadialHoldMenu::OnUpdate()
{
    // Makes the easing independent of the frame rate: a frame of 1/60 s covers about 26% of the
    // remaining distance.
    const float settle = Clamp01(1 - std::exp(-HoverSharpness * Time::UnscaledDelta()));
    const float age = Time::Unscaled() - _openedAt;
    for (int i = 0; i < static_cast<int>(_items.size()); ++i)
    {
        UiRect* item = _items[static_cast<std::size_t>(i)].Get();
        if (!item)
            continue;
        // At age 0.10 option 1 has t = 0.4375 and, after the ease-out, a scale of about 0.68.
        const float t = Clamp01((age - AppearStagger * static_cast<float>(i)) / AppearSeconds);
        const float appear = 1 - (1 - t) * (1 - t);
        const float target = appear * (i == _hover ? HoverScale : 1.0f);
        const float current = item->Scale().x;
        // While an option appears, its scale follows the curve directly; smoothing towards the
        // hover scale starts once the curve reaches 1.
        const float scale = appear < 1 ? target : current + (target - current) * settle;
        item->SetScale(Vec2(scale, scale));
    }
}

void PibboRadialHoldMenu::OnDestroy()
{
    // A newer menu may already be registered when this one goes, and that entry must stay.
    if (State().Active == this)
        State().Active = nullptr;
}
} // namespace ZuviQuest::UI
