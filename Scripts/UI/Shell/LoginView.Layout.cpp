/*
 * Arranges the lower part of the login screen, stacking the version line, the legal line and the
 * buttons upwards from the bottom edge. `StyleVersionText` has to run before
 * `ApplyBottomStackLayout`, which places the version label only if it was found. The status label
 * and the back button are created only when the node does not have them yet.
 */
#include "Scripts/UI/Shell/LoginView.h"
#include "Platform/Host.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float BottomMargin = 24;
constexpr float BottomTextLineH = 52;
constexpr float BottomTextGap = 12;
constexpr float BottomButtonGap = 24;

UiLabel* LabelAt(const Node& parent, std::string_view path)
{
    const Node* node = parent.FindChild(path);
    return node ? node->Get<UiLabel>() : nullptr;
}

void PlaceBottomLine(UiLabel& text, float y)
{
    text.SetFontSize(36);
    text.SetSingleLine();
    text.SetAlign(Align::Center);
    text.Rect().Place(Ui::Pinned(Anchor::Bottom, {0, y}, {1000, BottomTextLineH}));
}

void StackButtons(const Node& stack, float y)
{
    std::vector<UiRect*> buttons;
    for (Node* child : stack.Children())
    {
        if (child->Get<Button>())
            buttons.push_back(&Ui::RectOf(*child));
    }
    // Sorting by the present height keeps the buttons in their order from bottom to top, and equal
    // heights keep child order. All are collected and sorted before the first is moved, because
    // placing changes the positions that the sort reads.
    std::ranges::stable_sort(buttons, {}, [](const UiRect* rect) { return rect->Position().y; });
    for (UiRect* rect : buttons)
    {
        // Low buttons grow to the minimum touch size, and the next one starts above the grown
        // height, so they cannot overlap. Width and horizontal position are kept.
        const float height = std::max(rect->Height(), MinTouchSize);
        rect->Place(Ui::Pinned(Anchor::Bottom, {rect->Position().x, y}, {rect->Width(), height}));
        y += height + BottomButtonGap;
    }
}
} // namespace

void LoginView::StyleVersionText()
{
    _versionText = LabelAt(GetNode(), "BottomStack/Text_Version");
    if (!_versionText)
        return;
    _versionText->SetText("PibboGo v" + Service<Platform::Host>().AppVersion() + " • Korvane L1");
    _versionText->SetColor({0.95f, 0.98f, 1, 0.96f});
    Ui::SetShadow(_versionText, {0.05f, 0.1f, 0.2f, 0.85f}, {0, -2});
}

void LoginView::ApplyBottomStackLayout()
{
    const Node* stack = GetNode().FindChild("BottomStack");
    if (!stack)
        return;

    // With both lines, the version stands at 24, the legal text at 24 + 52 + 12 = 88, and the
    // buttons start at 88 + 52 + 24 = 164. A missing line takes no room: without the version, the
    // legal text moves down to 24 and the buttons to 100.
    float y = BottomMargin;
    if (_versionText)
    {
        PlaceBottomLine(*_versionText, y);
        y += BottomTextLineH + BottomTextGap;
    }
    if (UiLabel* legal = LabelAt(*stack, "Text_Legal"))
    {
        legal->SetText(T("By continuing you accept our Terms", "Dengan lanjut, kamu setuju Ketentuan"));
        legal->SetColor({1, 1, 1, 0.88f});
        PlaceBottomLine(*legal, y);
        y += BottomTextLineH;
    }
    StackButtons(*stack, y + BottomButtonGap);
}

void LoginView::EnsureStatusLabel()
{
    _statusText = LabelAt(GetNode(), "PibboLoginStatus");
    if (_statusText)
        return;
    _statusText = Ui::Label(*this, "PibboLoginStatus", {}, HeadingStyle(36, Color::White, Align::Center),
                            Ui::Pinned(Anchor::Bottom, {0, 504}, {940, 96}));
    Ui::SetShadow(_statusText, {0.06f, 0.11f, 0.2f, 0.8f}, {0, -2});
}

void LoginView::EnsureBackToWalletButton()
{
    // A pill that is already there is left untouched, so its tap is not bound a second time.
    if (GetNode().FindChild("ExitToWalletPill"))
        return;
    OnTap(PlushButton(*this, "ExitToWalletPill", "<", CreamCard,
                      {.fontSize = 52, .bold = true, .radius = 48, .outline = 4, .lip = 0},
                      Ui::Pinned(Anchor::TopLeft, {36, -92}, {96, 96})),
          KorvaneWalletClient::ReturnToKorvaneWalletOrExit);
}
} // namespace ZuviQuest::UI
