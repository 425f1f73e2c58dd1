#include "Engine/Ui/UiSystem.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Effects.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/RectClip.h"

#include <algorithm>
#include <numeric>

namespace Engine
{
namespace
{
constexpr float InvisibleAlpha = 0.002f;
/// From this alpha on, what lies behind a graphic can hardly be made out.
constexpr float CoveringAlpha = 0.97f;
/// Beyond this many changed items, writing each again in place costs about what a whole draw list does.
constexpr std::size_t MostPatchedItems = 512;
/// A long screen's graphics lie all over the heap and are read once per pass, so a pass over the items asks for
/// the graphics of this many items ahead, and for so much of each as drawing reads.
constexpr std::size_t PrefetchedItems = 4;
constexpr std::size_t GraphicBytes = 256;
/// As much of a node as finding its rectangle reads.
constexpr std::size_t NodeBytes = 256;

/// The copies that the mesh is drawn in with all of `effects` applied, back to front: the last effect copies the
/// result of the others. `alpha` is that of the graphic itself.
void AddCopies(std::vector<UiDrawList::Options>& copies, std::span<const KeptRef<GraphicEffect>> effects,
               const UiDrawList::Options& options, float alpha)
{
    if (effects.empty())
    {
        copies.push_back(options);
        return;
    }
    const GraphicEffect& effect = *effects.back();
    const auto earlier = effects.first(effects.size() - 1);
    for (const Vec2& direction : effect.Directions())
    {
        UiDrawList::Options copy = options;
        copy.ToScreen.Origin = options.ToScreen.Point(effect.Offset() * direction);
        copy.Silhouette = options.Silhouette ? options.Silhouette->WithAlpha(options.Silhouette->A * effect.Color().A)
                                             : effect.Color();
        // Under an all but opaque graphic a single whole copy looks the same as four.
        copy.SkipInterior = alpha >= 1 || (alpha >= CoveringAlpha && &direction != effect.Directions().data());
        if (copy.Silhouette->A > InvisibleAlpha)
            AddCopies(copies, earlier, copy, alpha);
    }
    AddCopies(copies, earlier, options, alpha);
}

/// Where the item's copies can reach, in local coordinates, when the graphic itself reaches `box`.
Box2 GrownByEffects(const Box2& box, const UiSystem::Item& item)
{
    return {box.Min - item.EffectReach, box.Max + item.EffectReach};
}

/// Whether nothing of the item's graphic, drawn with its effects, can show inside `clip`, so that its mesh need not
/// be built.
bool IsOutside(const UiSystem::Item& item, const Graphic& graphic, const Box2& clip)
{
    const std::optional<Box2> reach = graphic.Reach(item.Box);
    return reach && item.ToScreen.Bounds(GrownByEffects(*reach, item)).Intersection(clip).IsEmpty();
}

/// Whether the graphic would add vertices inside `clip`; true may be too careful.
bool ShowsAnything(const UiSystem::Item& item, const Box2& clip)
{
    if (clip.IsEmpty())
        return false;
    Graphic& graphic = *item.Graphic;
    if (IsOutside(item, graphic, clip))
        return false;
    const UiMesh& mesh = graphic.MeshFor(item.Box);
    return !mesh.IsEmpty() && !item.ToScreen.Bounds(GrownByEffects(mesh.Bounds(), item)).Intersection(clip).IsEmpty();
}
} // namespace

UiSystem& UiSystem::Get()
{
    return Static<UiSystem>();
}

UiSystem::UiSystem()
{
    World& world = World::Current();
    world.OnLayout.Subscribe(this, [this] { Layout(); });
    world.OnDrawOverlay.Subscribe(this, [this] { DrawList().Draw(); });
    PointerRouter::Get();
}

const std::vector<UiSystem::Item>& UiSystem::Items()
{
    Layout();
    // A move that comes with a change shifts the items first, so that what did not change stands where it is now.
    if (!_moved.empty() && !_isCollectionWhole && !ApplyMoves())
        MarkDirty();
    _moved.clear();
    if (!std::exchange(_areItemsDirty, false))
        return _items;
    if (CollectChanged())
        return _items;
    ForgetChanges();
    _isDrawListPatchable = false;
    ++_collections;
    std::swap(_items, _keptItems);
    std::swap(_bases, _keptBases);
    std::swap(_positions, _keptPositions);
    _items.clear();
    _bases.clear();
    _regions.clear();
    _layers = 0;
    for (const Ref<Canvas>& canvas : _canvases)
        if (UiRect& rect = canvas->Rect(); !rect.ParentRect())
            Collect(rect, {.Box = rect.LocalBox(), .ToScreen = rect.ToScreen()}, {});
    _isCollectionWhole = false;
    // Let go of the graphics that went at once, as if the items had never been kept.
    _keptItems.clear();
    // Canvases of their own order seldom change it from their parent's, and then the items are in order already.
    const auto order = [](const Item& item) { return std::pair(item.SortingOrder, item.Sequence); };
    if (_layers > 0 && !std::ranges::is_sorted(_items, {}, order))
        std::ranges::sort(_items, {}, order);
    _positions.resize(_items.size());
    if (_layers > 0)
        for (std::size_t i = 0; i < _items.size(); ++i)
            _positions[_items[i].Sequence] = static_cast<int>(i);
    else
        std::iota(_positions.begin(), _positions.end(), 0);
    FindRegions();
    return _items;
}

void UiSystem::MarkRedrawn(Graphic& graphic)
{
    _isDrawListDirty = true;
    if (_isDrawListPatchable && _redrawn.size() < MostPatchedItems)
        _redrawn.emplace_back(graphic);
    else
        _isDrawListPatchable = false;
}

void UiSystem::LetGo(const Graphic& graphic)
{
    // Let go now, while the graphic's handle is at hand: a whole screen that went would otherwise have each of its
    // handles read cold by the next collection. Its place in the last draw list is its item's unless the items were
    // collected again since.
    if (graphic._drawnAt < _items.size())
        if (KeptRef<Engine::Graphic>& held = _items[graphic._drawnAt].Graphic; held == &graphic)
            held = nullptr;
}

void UiSystem::MarkDirty(UiRect& rect)
{
    // A rectangle handed on by a rebuild marks what changed when it settles.
    if (rect.GetNode().IsHandedOn())
        return;
    _areItemsDirty = _isDrawListDirty = true;
    // Everything collected again is collected anew: nothing needs to be told.
    if (_isCollectionWhole)
        return;
    rect._isCollectDirtyItself = true;
    // One already marked has all above it marked too, or is not drawn, and then is marked again as it comes in.
    for (UiRect* each = &rect; each && !std::exchange(each->_isCollectDirty, true); each = each->ParentRect())
    {
    }
}

bool UiSystem::IsGiven(const Item& item, const Basis& itemBasis, const Item& state, const Basis& basis)
{
    return item.Box == state.Box && item.ToScreen.X == state.ToScreen.X && item.ToScreen.Y == state.ToScreen.Y &&
           item.ToScreen.Origin == state.ToScreen.Origin && item.Clip == state.Clip &&
           item.Corners.Box == state.Corners.Box && item.Corners.Radius == state.Corners.Radius &&
           item.Alpha == state.Alpha && item.BlocksInput == state.BlocksInput &&
           item.SortingOrder == state.SortingOrder && (itemBasis.Region >= 0) == (basis.Region >= 0) &&
           itemBasis.InnerClip == basis.InnerClip && itemBasis.HasInnerClip == basis.HasInnerClip &&
           itemBasis.AreCornersInside == basis.AreCornersInside && itemBasis.Corners == basis.Corners;
}

bool UiSystem::IsCollectedAlike(const UiRect& rect, const std::vector<Item>& items, const std::vector<Basis>& bases,
                                const std::vector<int>& positions, const Item& state, const Basis& basis,
                                int offset) const
{
    const UiRect::Collected& kept = rect._collected;
    const UiRect::Parts& parts = rect.Enabled;
    if (kept.HasLayers || kept.First == kept.End || !parts.Graphic || parts.Canvas || parts.Alpha)
        return false;
    // Without a canvas or a group of its own, its graphic's item, its first, shows what it was given then.
    const int first = kept.First + offset;
    const Item& was = items[positions[first]];
    return was.Graphic == parts.Graphic && IsGiven(was, bases[first], state, basis);
}

bool UiSystem::KeepCollected(UiRect& rect, const Item& state, const Basis& basis)
{
    UiRect::Collected& kept = rect._collected;
    if (_isCollectionWhole || rect._isCollectDirty || kept.Collection != _collections - 1 ||
        !IsCollectedAlike(rect, _keptItems, _keptBases, _keptPositions, state, basis))
        return false;
    const int first = static_cast<int>(_items.size());
    for (int sequence = kept.First; sequence < kept.End; ++sequence)
    {
        _items.push_back(_keptItems[_keptPositions[sequence]]);
        _items.back().Sequence = static_cast<int>(_items.size()) - 1;
        // It holds no region of its own, so all its items lie in the one that it lies in. That region was collected
        // anew where its content stands now, so what each item holds of the old region's place is moved on by the
        // shift that the old region's moves gave the item.
        Basis& rebased = _bases.emplace_back(_keptBases[sequence]);
        rebased.Region = basis.Region;
        const Vec2 shift = _items.back().ToScreen.Origin - rebased.Origin;
        rebased.Origin += shift;
        rebased.InnerClip = rebased.HasInnerClip ? rebased.InnerClip.Shifted(shift) : rebased.InnerClip;
        rebased.Corners = rebased.AreCornersInside ? rebased.Corners.Shifted(shift) : rebased.Corners;
    }
    kept.First = first;
    kept.End = static_cast<int>(_items.size());
    kept.Collection = _collections;
    return true;
}

UiDrawList& UiSystem::DrawList()
{
    Items();
    // The items collected again in place are written over their shifted vertices, so the list is shifted first, unless
    // it is to be made whole. A shift that cannot be finished leaves the list shifted in part, so it is made whole.
    if (std::exchange(_isDrawListMoved, false) && (!_isDrawListDirty || _isDrawListPatchable) && !ShiftDrawList())
    {
        _isDrawListDirty = true;
        _isDrawListPatchable = false;
    }
    if (!std::exchange(_isDrawListDirty, false) || PatchDrawList())
        return _drawList;
    _isDrawListMoved = false;
    _isDrawListShiftable = true;
    // An item drawn as before adds the vertices that it added then, so the list costs in proportion to what changed.
    // Each graphic remembers where it was drawn, so an item is found wherever it moved in the list.
    const bool isKeepable = std::exchange(_isDrawListKeepable, true) && _drawnScreenSize == _screenSize;
    _drawnScreenSize = _screenSize;
    _drawList.Clear();
    std::swap(_drawn, _keptDrawn);
    _drawn.clear();
    // What a cover hides is not even meshed, so that it costs nothing until it is drawn beneath the cover or the cover
    // goes.
    const std::size_t cover = _isDrawingBeneathCover ? 0 : LastCover();
    _coverAt.reset();
    for (std::size_t i = 0; i < cover; ++i)
    {
        _items[i].Graphic->_drawnAt = static_cast<std::uint32_t>(i);
        _drawn.push_back({.IsInvisible = true});
    }
    for (std::size_t i = cover; i < _items.size(); ++i)
    {
        if (i + PrefetchedItems < _items.size())
            _items[i + PrefetchedItems].Graphic.Prefetch(GraphicBytes);
        Drawn& drawn = _drawn.emplace_back(Describe(_items[i]));
        // A version is one graphic's alone, so a like entry there is this graphic's from the last list.
        const std::uint32_t was = std::exchange(_items[i].Graphic->_drawnAt, static_cast<std::uint32_t>(i));
        if (isKeepable && was < _keptDrawn.size() && _keptDrawn[was].IsLike(drawn))
            AddKept(_keptDrawn[was], drawn);
        // A scroll voids the records of all it shifted at once, and meshing each straight into the list costs less than
        // meshing it aside to write it over its old vertices.
        else if (isKeepable && was < _keptDrawn.size() && _drawList.IsInStep() && _keptDrawn[was].Version != 0)
            AddInPlaceOf(_keptDrawn[was], _items[i], drawn);
        else
            AddToDrawList(_items[i], drawn);
    }
    for (Region& region : _regions)
        region.DrawnShift = region.Shift;
    ForgetChanges();
    _isDrawListPatchable = true;
    return _drawList;
}

bool UiSystem::PatchDrawList()
{
    if (!_isDrawListPatchable || _drawn.size() != _items.size() || _drawnScreenSize != _screenSize)
        return false;
    for (const KeptRef<Graphic>& graphic : _redrawn)
        if (graphic && graphic->_drawnAt < _items.size() && _items[graphic->_drawnAt].Graphic == graphic)
            _changed.push_back(static_cast<int>(graphic->_drawnAt));
    _redrawn.clear();
    // Each item written leaves the list whole, so one that cannot be written in place ends the patch where it stands.
    for (; !_changed.empty(); _changed.pop_back())
    {
        // What the cover hides stays hidden, and the cover, whose change may uncover it, is made again with it.
        if (_coverAt && std::cmp_less(_changed.back(), *_coverAt))
            continue;
        if (_coverAt && std::cmp_equal(_changed.back(), *_coverAt))
            return false;
        const Item& item = _items[_changed.back()];
        Drawn& was = _drawn[_changed.back()];
        Drawn drawn = Describe(item);
        if (was.IsLike(drawn))
            continue;
        _patchList.Clear();
        const int clears = _patchList.Clears();
        Mesh(_patchList, item, drawn);
        if (_patchList.Clears() != clears || !_drawList.Overwrite(was.FirstSegment, was.EndSegment, _patchList))
            return false;
        drawn.First = was.First;
        drawn.Count = was.Count;
        drawn.FirstSegment = was.FirstSegment;
        drawn.EndSegment = was.EndSegment;
        was = drawn;
    }
    return true;
}

void UiSystem::ForgetChanges()
{
    _changed.clear();
    _redrawn.clear();
}

void UiSystem::FindRegions()
{
    // A region's items have consecutive sequences and one sorting order, so they stay together, in order, when sorted.
    for (std::size_t sequence = _bases.size(); sequence-- > 0;)
        if (const int region = _bases[sequence].Region; region >= 0)
        {
            const auto at = static_cast<std::size_t>(_positions[sequence]);
            Region& found = _regions[region];
            found.First = at;
            found.End = std::max(found.End, at + 1);
        }
    _passableRegions.clear();
    for (std::size_t i = 0; i < _regions.size(); ++i)
        if (_regions[i].IsShiftable && _regions[i].First < _regions[i].End)
            _passableRegions.push_back(static_cast<int>(i));
    std::ranges::sort(_passableRegions, std::greater{}, [this](int region) { return _regions[region].End; });
}

bool UiSystem::ApplyMoves()
{
    for (const KeptRef<UiRect>& rect : _moved)
    {
        if (!rect.IsAlive())
            continue;
        const auto region = std::ranges::find(_regions, &*rect, [](const Region& each) { return each.Content.Get(); });
        // Not collected, so not drawn: its move shows nothing.
        if (region == _regions.end())
            continue;
        const Affine2 toScreen = rect->ToScreen();
        if (!region->IsShiftable || toScreen.X != region->ToScreen.X || toScreen.Y != region->ToScreen.Y)
            return false;
        region->Shift = toScreen.Origin - region->ToScreen.Origin;
        for (std::size_t i = region->First; i < region->End; ++i)
        {
            Item& item = _items[i];
            const Basis& basis = _bases[item.Sequence];
            item.ToScreen.Origin = basis.Origin + region->Shift;
            item.Clip =
                basis.HasInnerClip ? region->Clip.Intersection(basis.InnerClip.Shifted(region->Shift)) : region->Clip;
            if (basis.AreCornersInside)
                item.Corners.Box = basis.Corners.Shifted(region->Shift);
        }
        _isDrawListMoved = true;
    }
    return true;
}

bool UiSystem::ShiftDrawList()
{
    if (!_isDrawListShiftable)
        return false;
    const Box2 screen{{0, 0}, _screenSize};
    for (Region& region : _regions)
    {
        const Vec2 by = region.Shift - region.DrawnShift;
        if (by == Vec2(0, 0))
            continue;
        for (std::size_t i = region.First; i < region.End; ++i)
        {
            const Item& item = _items[i];
            Drawn& drawn = _drawn[i];
            const Box2 clip = item.Clip.Intersection(screen);
            // Something that showed nothing where it was may show now, and only a new list can take it in.
            if (drawn.Count == 0 && !drawn.IsInvisible && ShowsAnything(item, clip))
                return false;
            _drawList.Shift(drawn.First, drawn.Count, by, clip, item.Corners);
            // Its vertices no longer stand where it says they were made, so it is like no item: one collected again
            // is written anew, and the next whole list makes them again. No shown graphic has version 0.
            drawn.Version = 0;
        }
        region.DrawnShift = region.Shift;
    }
    return true;
}

void UiSystem::Layout()
{
    if (const Vec2 size = Screen::Size(); std::exchange(_screenSize, size) != size)
    {
        MarkDirty();
        for (const Ref<Canvas>& canvas : _canvases)
            canvas->Rect().Resized();
    }
    LayoutQueue::Get().Flush();
}

void UiSystem::Collect(UiRect& rect, Item state, Basis basis)
{
    if (KeepCollected(rect, state, basis))
        return;
    UiRect::Collected& collected = rect._collected;
    collected.First = static_cast<int>(_items.size());
    const std::size_t regions = _regions.size();
    const int layers = _layers;
    rect._isCollectDirty = rect._isCollectDirtyItself = false;
    CollectAnew(rect, state, basis);
    collected.End = static_cast<int>(_items.size());
    collected.Collection = collected.Anew = _collections;
    collected.AnewFirst = collected.First;
    collected.HasLayers = _regions.size() != regions || _layers != layers;
}

void UiSystem::CollectAnew(UiRect& rect, Item& state, Basis& basis)
{
    const Canvas* canvas = rect.Enabled.Canvas.Get();
    const bool isLayer = canvas && canvas->SortingOrder();
    _layers += isLayer ? 1 : 0;
    if ((isLayer || rect._isScrolled) && basis.Region >= 0)
        _regions[basis.Region].IsShiftable = false;
    EnterGroups(rect, state, basis, static_cast<int>(_regions.size()));
    if (rect._isScrolled)
        _regions.push_back({.Content = rect, .ToScreen = rect.ToScreen(), .Clip = state.Clip});
    if (const KeptRef<Graphic>& graphic = rect.Enabled.Graphic)
    {
        state.Sequence = static_cast<int>(_items.size());
        Item& item = _items.emplace_back(state);
        item.Graphic = graphic;
        item.EffectReach = rect.Enabled.EffectReach;
        basis.Origin = state.ToScreen.Origin;
        _bases.push_back(basis);
    }
    EnterClip(rect, state, basis);
    // The children's nodes lie all over the heap, so they are all asked for before the first is read.
    const Node& node = rect.GetNode();
    for (int i = 0; i < node.ChildCount(); ++i)
        Prefetch(&node.Child(i), NodeBytes);
    rect.ForEachActiveChild([&](UiRect& child) {
        if (!child._isHiddenByCanvas)
            Collect(child, StateOf(child, state), basis);
    });
}

void UiSystem::EnterGroups(const UiRect& rect, Item& state, Basis& basis, int region)
{
    const UiRect::Parts& parts = rect.Enabled;
    if (const Canvas* canvas = parts.Canvas.Get())
    {
        state.BlocksInput &= canvas->TakesInput();
        if (const std::optional<int> order = canvas->SortingOrder())
        {
            state.SortingOrder = *order;
            state.Clip = Box2::Everything();
            state.Corners = {};
        }
    }
    if (rect._isScrolled)
        basis = {.Region = region};
    if (const AlphaGroup* group = parts.Alpha.Get())
    {
        state.Alpha *= group->Alpha();
        state.BlocksInput &= group->BlocksInput();
    }
}

void UiSystem::EnterClip(const UiRect& rect, Item& state, Basis& basis)
{
    const RectClip* clip = rect.Enabled.Clip.Get();
    if (!clip)
        return;
    const Box2 box = state.ToScreen.Bounds(state.Box);
    state.Clip = state.Clip.Intersection(box);
    if (basis.Region >= 0)
    {
        basis.InnerClip = basis.InnerClip.Intersection(box);
        basis.HasInnerClip = true;
    }
    if (clip->CornerRadius() > 0)
    {
        state.Corners = {box, clip->CornerRadius() * Length(state.ToScreen.X)};
        basis.AreCornersInside = basis.Region >= 0;
        basis.Corners = box;
    }
}

UiSystem::Item UiSystem::StateOf(UiRect& child, const Item& state)
{
    Item childState = state;
    childState.Box = child.BoxOfSize(child.SizeIn(state.Box.Size()));
    childState.ToScreen = state.ToScreen * child.ToParent(state.Box);
    return childState;
}

void UiSystem::SettleMoves()
{
    // Each item of a moved region stands where its shift put it, and is taken from there on as if collected there.
    for (Region& region : _regions)
    {
        const Vec2 shift = std::exchange(region.Shift, Vec2(0, 0));
        if (shift == Vec2(0, 0))
            continue;
        for (std::size_t i = region.First; i < region.End; ++i)
        {
            Basis& basis = _bases[_items[i].Sequence];
            basis.Origin = _items[i].ToScreen.Origin;
            basis.InnerClip = basis.HasInnerClip ? basis.InnerClip.Shifted(shift) : basis.InnerClip;
            basis.Corners = basis.AreCornersInside ? basis.Corners.Shifted(shift) : basis.Corners;
        }
        region.ToScreen.Origin += shift;
        // The vertices still lie as far from their items as they did.
        region.DrawnShift -= shift;
    }
}

bool UiSystem::CollectChanged()
{
    if (_isCollectionWhole)
        return false;
    SettleMoves();
    _patches.clear();
    _gathered.clear();
    _gatheredAnew.clear();
    int sequence = 0;
    for (const Ref<Canvas>& canvas : _canvases)
        if (UiRect& rect = canvas->Rect(); !rect.ParentRect())
            if (!GatherChanged(rect, {.Box = rect.LocalBox(), .ToScreen = rect.ToScreen()}, {}, sequence, true,
                               {.Collection = _collections}))
                return false;
    if (sequence != static_cast<int>(_items.size()))
        return false;
    for (Patch& patch : _patches)
    {
        const int at = patch.Item.Sequence;
        const int position = _positions[at];
        Item& item = _items[position];
        // A graphic that takes another's place is found there, as if it had been drawn there.
        if (item.Graphic != patch.Item.Graphic)
            patch.Item.Graphic->_drawnAt = static_cast<std::uint32_t>(position);
        item = std::move(patch.Item);
        _bases[at] = patch.Basis;
        if (_isDrawListPatchable)
            _changed.push_back(position);
    }
    if (_changed.size() > MostPatchedItems)
    {
        ForgetChanges();
        _isDrawListPatchable = false;
    }
    for (UiRect* rect : _gathered)
        rect->_isCollectDirty = rect->_isCollectDirtyItself = false;
    for (auto& [rect, collected] : _gatheredAnew)
        rect->_collected = collected;
    return true;
}

UiSystem::Record UiSystem::RecordOfChildren(const UiRect& rect, Record record)
{
    const UiRect::Collected& kept = rect._collected;
    return {.Collection = kept.Anew, .Offset = kept.First + record.Offset - kept.AnewFirst};
}

bool UiSystem::GatherChanged(UiRect& rect, Item state, Basis basis, int& sequence, bool isGivenSame, Record record)
{
    const UiRect::Collected& kept = rect._collected;
    if (kept.Collection != record.Collection || kept.First + record.Offset != sequence)
        return GatherAnew(rect, state, basis, sequence, record);
    const int end = kept.End + record.Offset;
    if (!rect._isCollectDirty &&
        (isGivenSame || IsCollectedAlike(rect, _items, _bases, _positions, state, basis, record.Offset)))
    {
        sequence = end;
        return true;
    }
    // A change of the rectangle itself, or of what it is given, may reach all that it holds. Only a change that leaves
    // its layers and regions as they were is taken in place.
    const bool isChanged = rect._isCollectDirtyItself || !isGivenSame;
    const Canvas* canvas = rect.Enabled.Canvas.Get();
    if (isChanged && canvas && canvas->SortingOrder())
        return false;
    int region = -1;
    if (rect._isScrolled)
    {
        const auto found = std::ranges::find(_regions, &rect, [](const Region& each) { return each.Content.Get(); });
        if (found == _regions.end())
            return false;
        region = static_cast<int>(found - _regions.begin());
    }
    // A region that holds no other, nor a canvas of its own order, is taken from where its content stands now, and its
    // items are each found given what they were given, or gathered again.
    if (isChanged && kept.HasLayers && (region < 0 || !_regions[region].IsShiftable))
        return false;
    EnterGroups(rect, state, basis, region);
    if (isChanged && region >= 0)
    {
        _regions[region].ToScreen = rect.ToScreen();
        _regions[region].Clip = state.Clip;
    }
    if (const KeptRef<Graphic>& graphic = rect.Enabled.Graphic)
    {
        if (sequence >= static_cast<int>(_items.size()) || _items[_positions[sequence]].Graphic != graphic)
            return false;
        basis.Origin = state.ToScreen.Origin;
        if (isChanged)
        {
            Patch& patch = _patches.emplace_back(state, basis);
            patch.Item.Graphic = graphic;
            patch.Item.EffectReach = rect.Enabled.EffectReach;
            patch.Item.Sequence = sequence;
        }
        ++sequence;
    }
    EnterClip(rect, state, basis);
    const Record children = RecordOfChildren(rect, record);
    bool isGathered = true;
    rect.ForEachActiveChild([&](UiRect& child) {
        if (!isGathered || child._isHiddenByCanvas)
            return;
        // Given what it was given, and with nothing in it changed, its items stand as they are.
        const UiRect::Collected& was = child._collected;
        if (!isChanged && !child._isCollectDirty && was.Collection == children.Collection &&
            was.First + children.Offset == sequence)
        {
            sequence = was.End + children.Offset;
            return;
        }
        isGathered = GatherChanged(child, StateOf(child, state), basis, sequence, !isChanged, children);
    });
    if (!isGathered || sequence != end)
        return false;
    if (rect._isCollectDirty)
        _gathered.push_back(&rect);
    return true;
}

bool UiSystem::GatherAnew(UiRect& rect, Item state, Basis basis, int& sequence, Record record)
{
    // A new region or layer changes what the items are sorted and shifted by.
    const Canvas* canvas = rect.Enabled.Canvas.Get();
    if (rect._isScrolled || (canvas && canvas->SortingOrder()))
        return false;
    const int first = sequence;
    EnterGroups(rect, state, basis, -1);
    if (const KeptRef<Graphic>& graphic = rect.Enabled.Graphic)
    {
        if (sequence >= static_cast<int>(_items.size()))
            return false;
        // Whatever stood there is either gathered at its own place in this walk, or is no longer drawn.
        if (_items[_positions[sequence]].SortingOrder != state.SortingOrder || _bases[sequence].Region != basis.Region)
            return false;
        basis.Origin = state.ToScreen.Origin;
        Patch& patch = _patches.emplace_back(state, basis);
        patch.Item.Graphic = graphic;
        patch.Item.EffectReach = rect.Enabled.EffectReach;
        patch.Item.Sequence = sequence++;
    }
    EnterClip(rect, state, basis);
    bool isGathered = true;
    rect.ForEachActiveChild([&](UiRect& child) {
        if (isGathered && !child._isHiddenByCanvas)
            isGathered = GatherAnew(child, StateOf(child, state), basis, sequence, {.Collection = _collections});
    });
    if (!isGathered)
        return false;
    _gathered.push_back(&rect);
    _gatheredAnew.push_back({&rect,
                             {.First = first - record.Offset,
                              .End = sequence - record.Offset,
                              .Collection = record.Collection,
                              .Anew = _collections,
                              .AnewFirst = first}});
    return true;
}

bool UiSystem::Drawn::IsLike(const Drawn& other) const
{
    return Version == other.Version && Box == other.Box && ToScreen.X == other.ToScreen.X &&
           ToScreen.Y == other.ToScreen.Y && ToScreen.Origin == other.ToScreen.Origin && Clip == other.Clip &&
           Corners.Box == other.Corners.Box && Corners.Radius == other.Corners.Radius && Tint == other.Tint;
}

UiSystem::Drawn UiSystem::Describe(const Item& item) const
{
    const Graphic& graphic = *item.Graphic;
    return {.Version = graphic.Version(),
            .Box = item.Box,
            .ToScreen = item.ToScreen,
            .Clip = item.Clip.Intersection({{0, 0}, _screenSize}),
            .Corners = item.Corners,
            .Tint = graphic.Tint().WithAlpha(graphic.Tint().A * item.Alpha)};
}

void UiSystem::AddKept(const Drawn& kept, Drawn& drawn)
{
    drawn.IsInvisible = kept.IsInvisible;
    drawn.FirstSegment = _drawList.SegmentCount();
    drawn.First = _drawList.AddKept(kept.FirstSegment, kept.EndSegment);
    drawn.Count = kept.Count;
    drawn.EndSegment = _drawList.SegmentCount();
}

void UiSystem::AddInPlaceOf(const Drawn& kept, const Item& item, Drawn& drawn)
{
    _patchList.Clear();
    const int clears = _patchList.Clears();
    Mesh(_patchList, item, drawn);
    // A cover empties the list that it is added to.
    if (_patchList.Clears() != clears)
        return AddToDrawList(item, drawn);
    drawn.FirstSegment = _drawList.SegmentCount();
    drawn.First = _drawList.AddInPlaceOf(kept.FirstSegment, kept.EndSegment, _patchList);
    drawn.EndSegment = _drawList.SegmentCount();
}

void UiSystem::AddToDrawList(const Item& item, Drawn& drawn)
{
    const int clears = _drawList.Clears();
    Mesh(_drawList, item, drawn);
    if (_drawList.Clears() != clears)
        Covered(item);
}

void UiSystem::Mesh(UiDrawList& list, const Item& item, Drawn& drawn)
{
    drawn.First = list.VertexCount();
    drawn.FirstSegment = drawn.EndSegment = list.SegmentCount();
    Graphic& graphic = *item.Graphic;
    const float alpha = drawn.Tint.A * graphic.Color().A;
    drawn.IsInvisible = alpha <= InvisibleAlpha;
    if (drawn.IsInvisible || drawn.Clip.IsEmpty())
        return;
    if (IsOutside(item, graphic, drawn.Clip))
        return graphic.SkipMesh(item.Box);
    _copies.clear();
    AddCopies(_copies, graphic.Rect().Enabled.Effects,
              {.ToScreen = item.ToScreen,
               .Clip = drawn.Clip,
               .Corners = item.Corners,
               .Tint = drawn.Tint,
               .DropsWhatItHides = !_isDrawingBeneathCover},
              alpha);
    list.AddCopies(graphic.MeshFor(item.Box), _copies);
    drawn.Count = list.VertexCount() - drawn.First;
    drawn.EndSegment = list.SegmentCount();
}

std::size_t UiSystem::LastCover()
{
    for (std::size_t i = _items.size(); i-- > 0;)
    {
        const Item& item = _items[i];
        // Only an opaque graphic whose box fills the screen can hide it, and only such a one is meshed here; it would
        // be meshed for the list all the same. What shows lies within the clip, so most items' clips rule them out
        // without a look at their boxes.
        if (item.Clip.Min.x > 0 || item.Clip.Min.y > 0 || item.Clip.Max.x < _screenSize.x ||
            item.Clip.Max.y < _screenSize.y)
            continue;
        const Box2 shown = item.ToScreen.Bounds(item.Box).Intersection(item.Clip);
        if (shown.Min.x > 0 || shown.Min.y > 0 || shown.Max.x < _screenSize.x || shown.Max.y < _screenSize.y ||
            item.Graphic->Color().A < 1)
            continue;
        const Drawn drawn = Describe(item);
        if (drawn.Tint.A >= 1 &&
            UiDrawList::HidesScreen(item.Graphic->MeshFor(item.Box),
                                    {.ToScreen = item.ToScreen, .Clip = drawn.Clip, .Tint = drawn.Tint}))
            return i;
    }
    return 0;
}

void UiSystem::Covered(const Item& cover)
{
    // What lies beneath a cover that does not move stays hidden wherever it moves; beneath one that moves, it may
    // come out.
    if (_bases[cover.Sequence].Region >= 0)
        _isDrawListShiftable = false;
    // The segments counted so far are gone, so the next list makes everything anew.
    _isDrawListKeepable = false;
    for (Drawn& beneath : _drawn)
        beneath = {.IsInvisible = true};
    _drawn.back() = {.Count = _drawList.VertexCount(), .EndSegment = _drawList.SegmentCount()};
    _coverAt = _drawn.size() - 1;
}
} // namespace Engine
