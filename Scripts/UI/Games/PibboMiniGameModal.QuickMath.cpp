/*
 * Plays four rounds of arithmetic with four answer buttons each. NextMathRound draws a question,
 * stores its answer and relabels the buttons; a tap is judged in OnMathOptionPicked, which moves
 * on whether it was right or wrong. After the fourth answer the score decides the result, unless
 * the modal's timer runs out first.
 */
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Engine/Core/Format.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <charconv>

namespace ZuviQuest::UI
{
namespace
{
constexpr int Rounds = 4;
constexpr int PointsPerAnswer = 25;
constexpr int WinScore = 50;
constexpr int DecoyDraws = 40;
constexpr int MaxOffset = 6;
constexpr int ZeroOffsetStandIn = 3;
constexpr Color PinkOption{1, 0.72f, 0.78f, 1};
constexpr std::array OptionColors{MintAccent, SunnyGold, SkyPrimary, PinkOption};
constexpr std::array<Vec2, 4> OptionCentres{Vec2{-225, 10}, Vec2{225, 10}, Vec2{-225, -230}, Vec2{225, -230}};
constexpr Vec2 OptionSize{410, 195};

/// Inclusive of both ends.
int Draw(int from, int to)
{
    return Random::Int(from, to + 1);
}

template <class T>
void ShuffleForward(std::vector<T>& list)
{
    // Each slot swaps with itself or a later one; Draw includes both ends, hence the last index as
    // upper bound.
    for (std::size_t i = 0; i < list.size(); ++i)
        std::swap(list[i], list[std::size_t(Draw(int(i), int(list.size()) - 1))]);
}

struct Question
{
    int A = 0;
    int B = 0;
    const char* Sign = "+";
    int Answer = 0;
};

Question DrawQuestion()
{
    switch (Draw(0, 2))
    {
    case 0:
    {
        const int a = Draw(4, 23);
        const int b = Draw(3, 18);
        return {a, b, "+", a + b};
    }
    case 1:
    {
        const int a = Draw(12, 33);
        // Stopping at a - 2 keeps every difference at 2 or more.
        const int b = Draw(2, a - 2);
        return {a, b, "-", a - b};
    }
    default:
    {
        const int a = Draw(2, 8);
        const int b = Draw(2, 8);
        return {a, b, "x", a * b};
    }
    }
}
} // namespace

std::vector<int> PibboMiniGameModal::AnswerOptions(int answer)
{
    std::vector<int> options{answer};
    // An offset of zero would repeat the answer, so 3 replaces it. Results are raised to 1 and
    // duplicates dropped: for the answer 4, -6 gives 1, and a later -5 also gives 1 and is
    // refused.
    const auto tryAdd = [&options, answer](int offset) {
        const int candidate = std::max(answer + (offset == 0 ? ZeroOffsetStandIn : offset), 1);
        if (std::ranges::find(options, candidate) == options.end())
            options.push_back(candidate);
    };
    // The draw count is capped because small answers cause many duplicates, which could otherwise
    // keep the loop going.
    for (int draw = 0; draw < DecoyDraws && options.size() < 4; ++draw)
        tryAdd(Draw(-MaxOffset, MaxOffset));
    // Forty unlucky draws: count upward so that four buttons still show four numbers.
    for (int offset = 1; options.size() < 4; ++offset)
        tryAdd(offset);
    return options;
}

void PibboMiniGameModal::SetupQuickMath()
{
    Node& arena = _arena->GetNode();
    _mathQuestion = Ui::Label(arena, "Question", {}, Bold(HeadingStyle(88, NavyInk, Align::Center)),
                              Ui::Centered({880, 180}, {0, 290}));
    for (int i = 0; i < 4; ++i)
    {
        const LabelledButton option = GameButton(arena, Format("Option{0}", i), "?", OptionColors[std::size_t(i)], 62,
                                                 Ui::Centered(OptionSize, OptionCentres[std::size_t(i)]));
        OnClick(option, [this, i] { OnMathOptionPicked(i); });
        _mathLabels.emplace_back(option.label);
    }
    NextMathRound();
}

void PibboMiniGameModal::NextMathRound()
{
    // Reached after the fourth answer. At 25 points each, two right answers out of four make the
    // 50 needed to win.
    if (_mathRound >= Rounds)
    {
        FinishMiniGame(_score >= WinScore);
        return;
    }
    ++_mathRound;
    const Question question = DrawQuestion();
    _mathCorrectAnswer = question.Answer;
    _mathQuestion->SetText(Format(T("Round {0}/4\n{1}  {2}  {3}  =  ?", "Soal {0}/4\n{1}  {2}  {3}  =  ?"), _mathRound,
                                  question.A, question.Sign, question.B));
    std::vector<int> options = AnswerOptions(question.Answer);
    // AnswerOptions puts the right answer first, so without this shuffle it would always be on the
    // first button.
    ShuffleForward(options);
    for (std::size_t i = 0; i < _mathLabels.size(); ++i)
        if (_mathLabels[i])
            _mathLabels[i]->SetText(std::to_string(options[i]));
}

void PibboMiniGameModal::OnMathOptionPicked(int index)
{
    if (_ended || index < 0 || std::size_t(index) >= _mathLabels.size() || !_mathLabels[std::size_t(index)])
        return;
    const std::string& text = _mathLabels[std::size_t(index)]->Text();
    // The choice is read back from the button's text. Text that isn't a number leaves 0, which
    // can't be right because the drawn answers start at 2.
    int picked = 0;
    std::from_chars(text.data(), text.data() + text.size(), picked);
    if (picked == _mathCorrectAnswer)
    {
        SetScore(_score + PointsPerAnswer);
        SetFeedback(T("CORRECT! +25 Score — Keep going!", "BENAR! +25 Skor — Lanjut cepat!"), MintInk);
        PibboSfx::PlayCorrect();
    }
    else
    {
        SetFeedback(Format(T("Oops! Correct answer: {0}", "Ups! Jawaban tepat: {0}"), _mathCorrectAnswer), CoralPop);
        PibboSfx::PlayCatchBad();
    }
    // Comes last because it overwrites _mathCorrectAnswer, which the feedback above still needs.
    NextMathRound();
}
} // namespace ZuviQuest::UI
