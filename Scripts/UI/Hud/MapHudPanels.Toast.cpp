/*
 * Shows short messages one at a time in a capsule that is built in code around the scene's Toast
 * label. NotifyHere shows a message at once when nothing is up and otherwise queues it;
 * ServeToastQueue, run from OnUpdate, replaces an expired toast with the next fresh one or hides
 * the capsule. Whether a toast is up is read from the node's own active state, so showing and
 * hiding must go through that node. All times are unscaled.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr float CapsuleHeight = 88;
constexpr float CapsuleMinWidth = 160;
constexpr float CapsuleMaxWidth = 900;
constexpr float TextInset = 32;
// Much wider than the capsule can get, so the measured width is that of the whole line.
constexpr float MeasureBoxWidth = 2000;
constexpr float BottomGap = 48;
constexpr int CapsuleSortingOrder = 300;
// Half of CapsuleHeight, which makes the ends half circles.
constexpr int CapsuleRadius = 44;
constexpr float CapsuleAlpha = 0.94f;
constexpr std::string_view WhiteSpace = " \t\r\n";
} // namespace

void MapHudPanels::Notify(const std::string& message)
{
    if (MapHudPanels* hud = FindFirst<MapHudPanels>())
        hud->NotifyHere(message);
}

// "a  b c d e f g" becomes "a b c d e f…", and a blank string gives an empty one.
std::string MapHudPanels::ClampToastWords(std::string_view raw)
{
    const std::vector<std::string> words = Text::SplitNonEmpty(raw, WhiteSpace);
    std::string text;
    for (std::size_t i = 0; i < words.size() && i < std::size_t(ToastMaxWords); ++i)
        text += (i ? " " : "") + words[i];
    if (words.size() > std::size_t(ToastMaxWords))
        text += "…";
    return text;
}

void MapHudPanels::NotifyHere(const std::string& message)
{
    if (!Toast || Text::Trim(message).empty())
        return;
    const std::string text = ClampToastWords(message);
    if (text.empty())
        return;
    if (!IsToastActive())
    {
        ShowToastImmediate(text);
        return;
    }
    const float now = Time::Unscaled();
    // Expired entries go first, so they neither fill a place nor count as the message to compare
    // with. Entries are in time order, so checking the front is enough.
    while (!_toastQueue.empty() && now - _toastQueue.front().EnqueuedAt > ToastMaxWaitSeconds)
        _toastQueue.pop_front();
    if (_toastQueue.empty())
        _lastQueuedToastText.reset();
    // A repeat is judged only against the message just ahead, ignoring case and after the cut to
    // six words. With A on show and B waiting, another B is dropped but another A is queued.
    const std::optional<std::string>& compared = _toastQueue.empty() ? _activeToastText : _lastQueuedToastText;
    if (compared && Text::EqualsIgnoreCase(*compared, text))
        return;
    // The newest loses: a waiting message is never pushed out.
    if (int(_toastQueue.size()) >= ToastMaxQueue)
        return;
    _toastQueue.push_back({text, now});
    _lastQueuedToastText = text;
}

// The capsule is asked first because the label inside it stays active when the capsule is hidden.
bool MapHudPanels::IsToastActive() const
{
    if (_toastCapsuleRt)
        return _toastCapsuleRt->IsActiveSelf();
    return Toast && Toast->GetNode().IsActiveSelf();
}

void MapHudPanels::ShowToastImmediate(const std::string& text)
{
    if (!Toast)
        return;
    EnsureToastCapsule();
    _activeToastText = text;
    Node& capsule = _toastCapsuleRt ? *_toastCapsuleRt : Toast->GetNode();
    capsule.SetActive(true);
    capsule.SetAsLastSibling();
    capsule.GetOrAdd<Canvas>().SetSortingOrder(CapsuleSortingOrder);

    // Styled before measuring, as font, size and weight decide the width.
    StyleToastText();
    Toast->SetText(text);
    Toast->GetNode().SetActive(true);

    const float rootWidth = LayoutRoot ? UiRect::Of(*LayoutRoot).Width() : 0;
    const float maxWidth = LayoutRoot ? std::min(std::max(rootWidth - 72, 320.0f), CapsuleMaxWidth) : CapsuleMaxWidth;
    const float measured = Toast->PreferredSize(MeasureBoxWidth).x;
    // A text 300.4 wide gives 301 + 64 = 365. The upper limit is 900 on a 1080 wide root and 700 -
    // 72 = 628 on a 700 wide one.
    const float width = Clamp(std::ceil(measured) + 2 * TextInset, CapsuleMinWidth, maxWidth);
    if (_toastCapsuleRt)
        UiRect::Of(*_toastCapsuleRt).SetSize({width, CapsuleHeight});

    // Comes after the size is set, because PlaceToastCapsule reads the width back from the
    // capsule.
    ApplyTopHudLayout();
    _toastUntil = Time::Unscaled() + ToastDurationSeconds;
}

void MapHudPanels::HideToastActive()
{
    if (_toastCapsuleRt)
        _toastCapsuleRt->SetActive(false);
    else if (Toast)
        Toast->GetNode().SetActive(false);
    // Forgotten so that the same message can be shown again later.
    _activeToastText.reset();
    _lastQueuedToastText.reset();
}

void MapHudPanels::ServeToastQueue()
{
    if (!IsToastActive() || Time::Unscaled() < _toastUntil)
        return;
    const float now = Time::Unscaled();
    while (true)
    {
        if (_toastQueue.empty())
        {
            HideToastActive();
            return;
        }
        // Copied, since pop_front destroys the entry.
        const QueuedToast next = _toastQueue.front();
        _toastQueue.pop_front();
        if (now - next.EnqueuedAt > ToastMaxWaitSeconds)
            continue;
        ShowToastImmediate(next.Text);
        return;
    }
}

// Builds the capsule once and moves the label into it; later calls only restyle the label. Without
// a parent to hang it on nothing is built, and the other methods work on the bare label.
void MapHudPanels::EnsureToastCapsule()
{
    if (!Toast)
        return;
    if (!_toastCapsuleRt)
    {
        Node* parent = LayoutRoot ? LayoutRoot.Get() : Toast->GetNode().Parent();
        if (!parent)
            return;
        Node& capsule = parent->AddChild("ToastCapsule", false);
        UiRect::Of(capsule).Place(Ui::Pinned(Anchor::Top, {0, -_lastBelowHudY}, {CapsuleMinWidth, CapsuleHeight}));
        capsule.Add<Canvas>(CapsuleSortingOrder);
        UiImage& back = capsule.Add<UiImage>(NavyInk.WithAlpha(CapsuleAlpha), UiSprites::Rounded(CapsuleRadius));
        back.IsHitTarget = false;
        _toastCapsuleRt = capsule;
        _toastCapsuleImg = back;

        Node& text = Toast->GetNode();
        text.SetParent(&capsule);
        text.SetLocalScale(1);
        UiRect::Of(text).Place(Ui::Fill(Insets(TextInset, TextInset, 0, 0)));
        Toast->SetOutlineWidth(0);
        for (GraphicEffect* effect : text.GetAll<GraphicEffect>())
            effect->SetEnabled(false);
    }
    StyleToastText();
}

void MapHudPanels::StyleToastText() const
{
    if (!Toast)
        return;
    TextStyle style = Toast->Style();
    if (const Font* heading = HeadingFont())
        style.font = heading;
    style.size = 42;
    style.autoSizeMin = 0;
    style.bold = true;
    style.align = Align::Center;
    // One line that ends in an ellipsis when it is wider than the capsule's inside, at most 900 -
    // 64 = 836.
    style.wrap = false;
    style.ellipsis = true;
    Toast->SetStyle(style);
    Toast->SetColor(Color::White);
    Toast->IsHitTarget = false;
}

// Keeps the width set by ShowToastImmediate but limits it again for the present root. A root width
// of 100 or less is taken as not laid out yet, and 1080 is used.
void MapHudPanels::PlaceToastCapsule(float rootWidth)
{
    EnsureToastCapsule();
    if (!_toastCapsuleRt)
        return;
    Node& capsule = *_toastCapsuleRt;
    if (LayoutRoot && capsule.Parent() != LayoutRoot.Get())
        capsule.SetParent(LayoutRoot.Get());
    capsule.SetLocalScale(1);
    UiRect& rect = UiRect::Of(capsule);
    const float width = rootWidth > 100 ? rootWidth : 1080;
    const float maxWidth = std::min(std::max(width - 72, 320.0f), CapsuleMaxWidth);
    const float capsuleWidth = Clamp(rect.SizeDelta().x, CapsuleMinWidth, maxWidth);
    if (PibboModalCoordinator::ActiveModalId().empty())
        rect.Place(Ui::Pinned(Anchor::Top, {0, -_lastBelowHudY}, {capsuleWidth, CapsuleHeight}));
    else
        rect.Place(Ui::Pinned(Anchor::Bottom, {0, BottomInset() + BottomGap}, {capsuleWidth, CapsuleHeight}));
}

void MapHudPanels::ClearToasts()
{
    _toastQueue.clear();
    HideToastActive();
}
} // namespace ZuviQuest::UI
