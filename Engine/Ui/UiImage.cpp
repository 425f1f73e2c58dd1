/*
 * Turns a sprite or a plain colour into the mesh of one rectangle, either a single quad or a grid
 * of nine slices. Setters compare first, then mark the content dirty where the measured size may
 * differ, or just the mesh where the drawing alone does. When a rebuild hands the image on, the
 * style it had is kept before the first change, and SettleHandedOn compares that with the final
 * one to mark what really differs.
 */
#include "Engine/Ui/UiImage.h"

#include "Engine/Core/SameBits.h"

namespace Engine
{
namespace
{
// The smaller ratio wins: proportions of 50 by 50 in a box of 200 by 100 give ratios 4 and 2, so a
// centred 100 by 100.
Box2 FittedInto(const Box2& box, Vec2 proportions)
{
    const Vec2 ratio = box.Size() / proportions;
    const Vec2 half = proportions * std::min(ratio.x, ratio.y) * 0.5f;
    return {box.Center() - half, box.Center() + half};
}
} // namespace

UiImage::UiImage(Engine::Color color, SpritePtr sprite) : Graphic(color), _look{std::move(sprite)} {}

void UiImage::TakeOver(Engine::Color color, const SpritePtr& sprite)
{
    TakeOverGraphic(color, true);
    // The sprite is compared as it comes, while both are held, and the other settings only where they were not a new
    // one's, so that an image given what it had keeps no copy and settles at once.
    _isSpriteChanged = sprite != _look.Sprite;
    if (_isSpriteChanged)
    {
        _look.Sprite = sprite;
        MarkToSettle();
    }
    // Makes any style kept earlier stale, so that the next KeepHandedStyle copies the present one.
    _isStyleKept = false;
    if (const Look fresh; !IsStyledAs(fresh))
    {
        KeepHandedStyle(true);
        _look.Mode = fresh.Mode;
        _look.KeepsAspect = fresh.KeepsAspect;
        _look.FillAmount = fresh.FillAmount;
    }
}

bool UiImage::IsStyledAs(const Look& other) const
{
    return _look.Mode == other.Mode && _look.KeepsAspect == other.KeepsAspect &&
           SameBits(_look.FillAmount, other.FillAmount);
}

void UiImage::KeepHandedStyle(bool isHandedOn)
{
    // Only the first call after a hand-on copies; later setters must not overwrite it. A fill of
    // 0.5 reset to 1 and set to 0.5 again is thus compared with 0.5.
    if (!_isStyleKept && (isHandedOn || IsHandedOn()))
    {
        _handed.Mode = _look.Mode;
        _handed.KeepsAspect = _look.KeepsAspect;
        _handed.FillAmount = _look.FillAmount;
        _isStyleKept = true;
        MarkToSettle();
    }
}

void UiImage::SettleHandedOn(bool isNodeChanged)
{
    // Both flags are cleared as they are read. A sprite swapped and swapped back still counts as
    // changed, since only the flag is kept.
    bool isContentChanged = std::exchange(_isSpriteChanged, false);
    bool isMeshChanged = false;
    if (std::exchange(_isStyleKept, false))
    {
        isContentChanged |= _look.Mode != _handed.Mode;
        isMeshChanged = _look.KeepsAspect != _handed.KeepsAspect || _look.FillAmount != _handed.FillAmount;
    }
    SettleGraphic(isContentChanged, isNodeChanged);
    if (isMeshChanged && !isContentChanged && !isNodeChanged)
        MarkMeshDirty();
}

void UiImage::SetSprite(SpritePtr sprite)
{
    if (sprite == _look.Sprite)
        return;
    if (IsHandedOn())
    {
        _isSpriteChanged = true;
        MarkToSettle();
    }
    _look.Sprite = std::move(sprite);
    MarkContentDirty();
}

void UiImage::SetMode(ImageMode mode)
{
    if (mode == _look.Mode)
        return;
    // Must come before the write, or the new mode would be kept as the old one.
    KeepHandedStyle();
    _look.Mode = mode;
    MarkContentDirty();
}

void UiImage::SetKeepAspect(bool keep)
{
    if (keep == _look.KeepsAspect)
        return;
    KeepHandedStyle();
    _look.KeepsAspect = keep;
    MarkMeshDirty();
}

void UiImage::SetFillAmount(float amount)
{
    // Clamping before comparing lets 1.5 on a full image return early.
    amount = Clamp01(amount);
    if (amount == _look.FillAmount)
        return;
    KeepHandedStyle();
    _look.FillAmount = amount;
    MarkMeshDirty();
}

LayoutSize UiImage::Measure(UiAxis axis) const
{
    if (!_look.Sprite)
        return {};
    const SpriteBorder& border = _look.Sprite->Border;
    // A sliced image asks only for its borders: 10 and 10 pixels at 50 pixels per unit prefer 40.
    const Vec2 pixels =
        IsSliced() ? Vec2(border.Left + border.Right, border.Bottom + border.Top) : _look.Sprite->Rect.Size();
    return {.Preferred = pixels[axis] * UnitsPerPixel()};
}

void UiImage::CopyFrom(const UiImage& original, const CloneMap&)
{
    CopyGraphic(original);
    _look = original._look;
}

void UiImage::BuildMesh(UiMesh& mesh, const Box2& box)
{
    if (box.IsEmpty())
        return;
    Box2 shown = box;
    Box2 uv;
    if (_look.Sprite)
    {
        mesh.SetTexture(_look.Sprite->Texture);
        if (IsSliced())
        {
            BuildSlices(mesh, box);
            return;
        }
        uv = SpriteUv();
        if (_look.KeepsAspect)
            shown = FittedInto(box, _look.Sprite->Rect.Size());
    }
    // Cut after fitting, so the amount is a share of the fitted box. The texture is cropped by the
    // same share rather than squeezed.
    if (_look.Mode == ImageMode::Filled)
    {
        shown.Max = shown.At({_look.FillAmount, 1});
        uv.Max = uv.At({_look.FillAmount, 1});
    }
    mesh.Reserve(4, 6);
    mesh.AddQuad(shown, uv, {.Color = Color(), .Shading = _look.Sprite ? UiShading::Image : UiShading::Solid});
}

void UiImage::BuildSlices(UiMesh& mesh, const Box2& box) const
{
    const Vec2 low(_look.Sprite->Border.Left, _look.Sprite->Border.Bottom);
    const Vec2 high(_look.Sprite->Border.Right, _look.Sprite->Border.Top);
    // Both axes shrink alike, so that round corners stay round.
    const Vec2 fit = box.Size() / glm::max(low + high, Vec2(1));
    // Borders of 20 and 20 in a box 30 wide fit at 0.75, leaving corners of 15 that just meet. The
    // floor of 1 above avoids dividing by zero without borders.
    const float scale = std::min({UnitsPerPixel(), fit.x, fit.y});
    const Box2 uv = SpriteUv();
    const Vec2 uvPerPixel = uv.Size() / _look.Sprite->Rect.Size();
    const Vec2 edges[] = {box.Min, box.Min + low * scale, box.Max - high * scale, box.Max};
    const Vec2 uvEdges[] = {uv.Min, uv.Min + low * uvPerPixel, uv.Max - high * uvPerPixel, uv.Max};

    constexpr std::uint32_t Side = 4;
    mesh.Reserve(Side * Side, 9 * 6);
    std::array<UiVertex, Side * Side> grid;
    for (std::uint32_t row = 0; row < Side; ++row)
        for (std::uint32_t column = 0; column < Side; ++column)
            grid[row * Side + column] = {
                {edges[column].x, edges[row].y}, {uvEdges[column].x, uvEdges[row].y}, Color(), UiShading::Image};
    mesh.AddVertices(grid);

    // Each slice by its bottom-left vertex.
    constexpr std::uint32_t Middle = Side + 1;
    // Vertices 3 and 7 end their rows and start no slice. The middle, 5, goes last so that
    // BeginInterior has just its two triangles after it.
    for (const std::uint32_t corner : {0u, 1u, 2u, 4u, 6u, 8u, 9u, 10u, Middle})
    {
        if (corner == Middle)
            mesh.BeginInterior();
        mesh.AddTriangle(corner, corner + Side, corner + Side + 1);
        mesh.AddTriangle(corner, corner + Side + 1, corner + 1);
    }
}

Box2 UiImage::SpriteUv() const
{
    const Vec2 size(_look.Sprite->Texture->Width(), _look.Sprite->Texture->Height());
    return {_look.Sprite->Rect.Min() / size, _look.Sprite->Rect.Max() / size};
}
} // namespace Engine
