/*
 * Holds sizes that replace what a rectangle's content asks for; LayoutQueue applies them through
 * Overrule while it measures. Set, Merge and TakeOver expand options before storing them, so
 * Overrule need not look at width or height. Set marks the layout dirty at once, whereas TakeOver
 * leaves that to SettleHandedOn, which compares the options kept with the new ones.
 */
#include "Engine/Ui/LayoutElement.h"

#include "Engine/Core/SameBits.h"

#include <cstddef>

namespace Engine
{
namespace
{
void TakeIfSet(float& value, float other)
{
    // Zero counts as set, so a flexible weight of 0 overrules flexible content.
    if (other >= 0)
        value = other;
}

/// The same options with `width` and `height` spelled out.
LayoutOptions Expanded(LayoutOptions options)
{
    const auto expand = [](float& fixed, float& min, float& preferred, float& flexible) {
        if (fixed < 0)
            return;
        // Width 100 with minWidth 50 gives minimum 50, preferred 100 and flexible 0. Unsetting the
        // fixed size makes a second expansion change nothing, which matters when Merge passes its
        // result to Set.
        min = min < 0 ? fixed : min;
        preferred = preferred < 0 ? fixed : preferred;
        flexible = std::max(flexible, 0.0f);
        fixed = LayoutOptions::Unset;
    };
    expand(options.width, options.minWidth, options.preferredWidth, options.flexibleWidth);
    expand(options.height, options.minHeight, options.preferredHeight, options.flexibleHeight);
    return options;
}

/// Bit for bit, which is stricter than ==; the sizes lie together before the flag.
bool SameBits(const LayoutOptions& a, const LayoutOptions& b)
{
    // A size added before the flag stops the build here instead of escaping the comparison.
    static_assert(offsetof(LayoutOptions, ignore) == 8 * sizeof(float));
    return SameBytes<offsetof(LayoutOptions, ignore)>(&a, &b) && a.ignore == b.ignore;
}
} // namespace

LayoutElement::LayoutElement(const LayoutOptions& options) : _options(Expanded(options)) {}

void LayoutElement::Set(const LayoutOptions& options)
{
    const LayoutOptions expanded = Expanded(options);
    if (_options == expanded)
        return;
    // Must come before the assignment, as it copies the current options.
    KeepHanded();
    _options = expanded;
    // A disabled element leaves the rectangle's flag alone; OnEnable writes it.
    if (Rect().Enabled.Element == this)
        Rect()._isIgnored = _options.ignore;
    MarkDirty();
}

void LayoutElement::Merge(const LayoutOptions& options)
{
    const LayoutOptions changes = Expanded(options);
    LayoutOptions merged = _options;
    for (const auto field :
         {&LayoutOptions::minWidth, &LayoutOptions::minHeight, &LayoutOptions::preferredWidth,
          &LayoutOptions::preferredHeight, &LayoutOptions::flexibleWidth, &LayoutOptions::flexibleHeight})
        TakeIfSet(merged.*field, changes.*field);
    // Merging can switch ignore on but not off; that takes Set.
    merged.ignore |= changes.ignore;
    Set(merged);
}

LayoutSize LayoutElement::Overrule(LayoutSize content, UiAxis axis) const
{
    const bool isWidth = axis == Horizontal;
    TakeIfSet(content.Min, isWidth ? _options.minWidth : _options.minHeight);
    TakeIfSet(content.Preferred, isWidth ? _options.preferredWidth : _options.preferredHeight);
    TakeIfSet(content.Flexible, isWidth ? _options.flexibleWidth : _options.flexibleHeight);
    // Preferred may now be below Min; LayoutQueue::MeasureAgain raises it afterwards.
    return content;
}

void LayoutElement::TakeOver(const LayoutOptions& options)
{
    // What it had is kept only where it was given something else.
    _isHandedKept = false;
    if (const LayoutOptions expanded = Expanded(options); !SameBits(expanded, _options))
    {
        KeepHanded(true);
        _options = expanded;
    }
}

void LayoutElement::KeepHanded(bool isHandedOn)
{
    // Only the options before the first change are kept, so going from A to B and back to A
    // settles as unchanged.
    if (!_isHandedKept && (isHandedOn || IsHandedOn()))
    {
        _handed = _options;
        _isHandedKept = true;
        MarkToSettle();
    }
}

void LayoutElement::SettleHandedOn(bool isNodeChanged)
{
    const bool isKept = std::exchange(_isHandedKept, false);
    const LayoutOptions& had = isKept ? _handed : _options;
    if ((!isKept || _options == had) && !isNodeChanged)
        return;
    if (Rect().Enabled.Element == this)
        Rect()._isIgnored = _options.ignore;
    MarkDirty();
    // One that is no longer ignored leads to its group again.
    if (UiRect* parent = had.ignore ? Rect().ParentRect() : nullptr)
        parent->MarkLayoutDirty();
}

void LayoutElement::OnEnable()
{
    Rect().Enabled.Element = this;
    Rect()._isIgnored = _options.ignore;
    MarkDirty();
}

void LayoutElement::OnDisable()
{
    Rect().Enabled.Element = nullptr;
    // Cleared before marking, since LayoutQueue::PlacerOf finds no group for an ignored rectangle.
    Rect()._isIgnored = false;
    MarkDirty();
}

void LayoutElement::MarkDirty()
{
    Rect().MarkLayoutDirty();
    // A child that has just begun to be ignored no longer leads to the group that it left.
    if (UiRect* parent = _options.ignore ? Rect().ParentRect() : nullptr)
        parent->MarkLayoutDirty();
}
} // namespace Engine
