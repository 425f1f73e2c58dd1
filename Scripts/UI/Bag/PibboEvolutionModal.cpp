/*
 * Queues, opens and fills the card for an evolution stage. Both forms of Show end in the one with
 * values, which either hands itself to the modal coordinator while a screen is open or opens the
 * card and calls Build. Build lays out the banner, star, portrait and texts, then starts the
 * star's pop as a routine. The texts come from static methods that read no state of the card.
 */
#include "Scripts/UI/Bag/PibboEvolutionModal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BackdropColor{0.05f, 0.11f, 0.22f, 0.8f};
constexpr Color CardColor{1, 0.98f, 0.88f, 1};
constexpr float TextSize = 36;
constexpr float TitleSize = 48;

/// Seconds of the star's pop, and how far it grows past its size half-way.
constexpr float PopSeconds = 0.5f;
constexpr float PopStartScale = 0.35f;
constexpr float PopOvershoot = 0.22f;

constexpr int MaxStage = 3;

TextStyle CardText(const Font* font, float size, Color color)
{
    return {.font = font, .size = size, .color = color, .align = Align::Center, .bold = true};
}

// Takes the offset before the size, the reverse of Ui::Centered; the offset is measured from the
// parent's centre.
Placement At(float x, float y, float width, float height)
{
    return Ui::Centered({width, height}, {x, y});
}

SpritePtr PortraitSprite()
{
    // The fixed avatar is used only while there is no theme system; a theme that exists decides
    // alone, even if it gives no sprite.
    if (const PibboThemeSystem* theme = PibboThemeSystem::Instance())
        return theme->GetCurrentCharacterAvatarSprite();
    return PibboAssets::LoadSprite("PibboGo/Avatars/Avatar_PIBBO");
}

std::string StageSentence(int stage)
{
    switch (stage)
    {
    case 1:
        return T("Your sculpted 3D Golden Explorer Crown now shines on Pibbo's head!",
                 "Mahkota Emas Explorer 3D kini bersinar di atas kepala Pibbo!");
    case 2:
        return T("3D Starlight Angel Wings & Orbiting Halo now surround Pibbo!",
                 "Sayap & Aura Bintang Starlight 3D kini mengorbit indah mengelilingi Pibbo!");
    case 3:
        return T("Post-Quantum Crystal Crown & Halo 3D fully unlocked!",
                 "Mahkota & Kristal Quantum Crown Korvane 3D terbuka penuh!");
    // Stage 0 lands here, and so does a number outside 1..3, since PerkText passes its stage on
    // unclamped.
    default:
        return T("Reach Lv.3 to unlock the sculpted 3D Golden Royal Crown!",
                 "Capai Lv.3 untuk membuka Mahkota Emas 3D!");
    }
}
} // namespace

std::string PibboEvolutionModal::BannerText(int stage)
{
    return Format(T("EVOLUTION STAGE {0}/4!", "EVOLUSI TAHAP {0}/4!"), stage + 1);
}

std::string PibboEvolutionModal::PerkText(int stage, int bonusPts)
{
    // A bonus of 50 gives "+50 PIBBO PTS!"; 0 or less gives the list of milestone levels instead,
    // which is the same in both languages.
    const std::string secondLine =
        bonusPts >= 1 ? Format(T("Celebration Bonus: +{0} PIBBO PTS!", "Hadiah Selebrasi: +{0} PIBBO PTS!"), bonusPts)
                      : "Lv.3 Explorer • Lv.6 Starlight • Lv.10 Quantum Crown";
    return StageSentence(stage) + "\n" + secondLine;
}

void PibboEvolutionModal::Show(int stage, std::string evolutionTitle, int level, int bonusPts)
{
    if (PibboModalCoordinator::IsAnyModalOpen())
    {
        // The values are copied into the queued call, so the card later shows the evolution as it
        // was reported. That call runs this whole method again, and so queues once more if another
        // screen has opened by then.
        PibboModalCoordinator::EnqueueWhenIdle(
            [stage, evolutionTitle, level, bonusPts] { Show(stage, evolutionTitle, level, bonusPts); });
        return;
    }
    if (PibboEvolutionModal* card = Open())
    {
        // Clamped here for both forms of Show: a stage of 5 becomes 3, and the banner reads 4/4 at
        // most. The fanfare plays only when a card was really opened.
        card->Build(Clamp(stage, 0, MaxStage), evolutionTitle, level, bonusPts);
        PibboSfx::PlayLegendaryFanfare();
    }
}

void PibboEvolutionModal::Show()
{
    if (const PibboCareSystem* care = PibboCareSystem::Instance())
        Show(care->EvolutionStage(), care->EvolutionTitle(), care->Level(), 0);
    else
        Show(0, T("Baby Pibbo", "Baby Pibbo"), 1, 0);
}

void PibboEvolutionModal::Build(int stage, const std::string& title, int level, int bonusPts)
{
    AddScrim(BackdropColor).SetColor(BackdropColor);
    Node& card =
        Panel(*this, "EvoCard", {.color = CardColor, .radius = 44, .outline = 4.5f}, At(0, 0, 920, 1140)).GetNode();
    SetCard(card);

    UiImage& banner =
        Panel(card, "Banner", {.color = SunnyGold, .radius = 38, .outline = 3.5f, .hit = false}, At(0, 450, 560, 80));
    Ui::Label(banner, "BannerTxt", BannerText(stage), CardText(HeadingFont(), TextSize, NavyInk));

    UiImage& icon =
        Ui::Icon(card, "EvoIcon",
                 PibboAssets::LoadSprite("PibboGo/Phase3/Icon_EvolutionStar", "PibboGo/Phase2/Game_FeverTrophy"),
                 At(0, 200, 360, 360));
    // The portrait is optional; without a sprite the card is built with the star alone.
    if (const SpritePtr portrait = PortraitSprite())
        Ui::Icon(card, "Avatar", portrait, At(185, 70, 138, 138));

    Ui::Label(card, "EvoTitle", Format("Lv.{0} {1}!", level, title), CardText(HeadingFont(), TitleSize, NavyInk),
              At(0, -48, 820, 72));
    Ui::Label(card, "EvoPerk", PerkText(stage, bonusPts), CardText(BodyFont(), TextSize, HarborInk),
              At(0, -184, 820, 180));

    Button& ok = PlushButton(card, "OkBtn", T("AWESOME! KEEP EXPLORING", "KEREN! LANJUT BERPETUALANG"), MintAccent,
                             {.fontSize = TextSize, .bold = true, .radius = 30, .outline = 3.5f, .labelName = "Lbl"},
                             At(0, -410, 740, 144));
    // The handler captures nothing and closes through the static CloseActive, so it holds no
    // pointer to this card.
    OnClick(ok, [] {
        PibboSfx::PlayCoin();
        CloseActive();
    });
    Start(PopIn(icon.Rect()));
}

// Scales the star from 0.35 to 1 on a straight line, times a sine bulge that is zero at both ends.
// Half-way that is 0.675 * 1.22, about 0.82. It counts unscaled time, so a slowed or paused game
// clock does not hold it up, and the loop ends by itself once the icon is gone.
Routine<> PibboEvolutionModal::PopIn(Ref<UiRect> icon)
{
    for (float t = 0; icon; t += Time::UnscaledDelta())
    {
        if (t >= PopSeconds)
        {
            // Frames seldom fall exactly on the end, so the final size is set outright.
            icon->SetScale(1);
            co_return;
        }
        const float p = std::min(1.0f, t / PopSeconds);
        icon->SetScale((PopStartScale + (1 - PopStartScale) * p) * (1 + PopOvershoot * std::sin(Pi * p)));
        co_await NextFrame();
    }
}
} // namespace ZuviQuest::UI
