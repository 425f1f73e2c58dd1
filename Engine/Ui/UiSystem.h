#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/UiDrawList.h"

namespace Engine
{
/// Lays out, orders and draws the world's canvases. One per world, made by the first UI component.
/// Each step is redone only after a change, and meshes are built only for a picture.
class UiSystem : public Object
{
public:
    /// An enabled graphic under a canvas, as it stands on the screen.
    struct Item
    {
        KeptRef<Engine::Graphic> Graphic;
        /// Its rectangle's UiRect::Parts::EffectReach, so that one outside its clip is ruled out without a look at its
        /// rectangle.
        Vec2 EffectReach{0, 0};
        Box2 Box; ///< In local coordinates.
        Affine2 ToScreen;
        Box2 Clip = Box2::Everything();    ///< In virtual-screen pixels.
        UiDrawList::RoundedClip Corners{}; ///< Of the nearest clip with round corners.
        float Alpha = 1;                   ///< Of all the groups above it.
        bool BlocksInput = true;           ///< False under a group or canvas that lets the pointer through.
        int SortingOrder = 0;
        int Sequence = 0; ///< In hierarchy order.
    };

    static UiSystem& Get();

    UiSystem();

    /// Back to front, after bringing layout up to date. Valid until the next change to the UI.
    const std::vector<Item>& Items();
    /// What Draw draws, brought up to date. Needs no GL.
    UiDrawList& DrawList();
    /// Whether a press at `screen` lands on the item.
    static bool IsHit(const Item& item, Vec2 screen)
    {
        // Its graphic is read last: a long screen's graphics lie all over the heap.
        return item.BlocksInput && item.Clip.Contains(screen) &&
               item.Box.Contains(item.ToScreen.Inverse().Point(screen)) && item.Graphic->IsHitTarget;
    }
    /// Calls `visit` with each item that a press at `screen` lands on, front to back, until it returns false. The items
    /// of a scrolled region whose clip does not hold the point are passed by together.
    template <class Visit>
    void ForEachHitAt(Vec2 screen, Visit visit);
    /// The enabled canvases, in the order in which they were enabled.
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }

    /// Something moved, appeared, went or looks different: everything is collected again.
    void MarkDirty() { _areItemsDirty = _isDrawListDirty = _isCollectionWhole = true; }
    /// `rect` or something in it moved, appeared, went or looks different: only its part of the screen is collected
    /// again. The built-in setters call it.
    void MarkDirty(UiRect& rect);
    /// Only how `graphic` looks changed (its Version or tint), not where it is: the draw list is written again for it
    /// alone.
    void MarkRedrawn(Graphic& graphic);
    /// A version that no graphic of this world has had.
    std::uint64_t NextVersion() { return ++_versions; }
    /// Only `rect` moved, and all it holds with it; UiRect::ScrollTo calls it.
    void MarkMoved(UiRect& rect) { _moved.emplace_back(rect); }
    /// While set, pictures also draw what lies beneath a graphic that hides the whole screen, unseen, so that its
    /// textures and shaders are ready before that graphic fades or goes. The pictures look the same.
    void SetDrawingBeneathCover(bool isDrawing)
    {
        // What a cover hides is dropped, or not, only where a graphic is added anew: nothing is kept across the turn.
        if (std::exchange(_isDrawingBeneathCover, isDrawing) != isDrawing)
        {
            _isDrawListDirty = true;
            _isDrawListKeepable = _isDrawListPatchable = false;
        }
    }

private:
    friend class Canvas;
    friend class Graphic;

    /// The items of a rectangle moved by ScrollTo, as they were collected, so that moving it shifts them.
    struct Region
    {
        KeptRef<UiRect> Content;
        Affine2 ToScreen; ///< The content's, when collected.
        Box2 Clip;        ///< Around the content, which does not move with it.
        std::size_t First = 0;
        std::size_t End = 0;     ///< Its items are [First, End) once sorted.
        Vec2 Shift{0, 0};        ///< How far, in virtual-screen pixels, the items have moved since they were collected.
        Vec2 DrawnShift{0, 0};   ///< The same for the vertices in the draw list.
        bool IsShiftable = true; ///< False when it holds another region or a canvas of its own order.
    };

    /// What a collected item depends on within its region; by Item::Sequence.
    struct Basis
    {
        int Region = -1;
        Vec2 Origin{0, 0};
        Box2 InnerClip = Box2::Everything(); ///< Of the clips inside the region, which move with it.
        bool HasInnerClip = false;
        bool AreCornersInside = false;
        Box2 Corners;
    };

    /// Where an item's vertices are in the draw list, and what they were made of; by position in the sorted items.
    struct Drawn
    {
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
        std::uint32_t FirstSegment = 0;
        std::uint32_t EndSegment = 0;
        bool IsInvisible = false; ///< Or hidden beneath a cover that does not move.

        std::uint64_t Version = 0; ///< Of the graphic.
        Box2 Box;
        Affine2 ToScreen;
        Box2 Clip; ///< Within the screen.
        UiDrawList::RoundedClip Corners;
        Color Tint;

        /// Whether both draw the same.
        bool IsLike(const Drawn& other) const;
    };

    /// An item collected again in place, by sequence.
    struct Patch
    {
        UiSystem::Item Item;
        UiSystem::Basis Basis;
    };

    void Layout();
    void Collect(UiRect& rect, Item state, Basis basis);
    /// Changes `state` and `basis`, which are the caller's own, into what the rectangle's children are given.
    void CollectAnew(UiRect& rect, Item& state, Basis& basis);
    /// Collects again, in place, only what changed since the last collection. False, with nothing changed, where that
    /// would not give the same graphics in the same places of the same order, or lies in a region that moved.
    bool CollectChanged();
    /// Where a rectangle's record of its last collection is read: it is of `Collection`, and its sequences are
    /// `Offset` short of those of the items now.
    struct Record
    {
        int Collection = -1;
        int Offset = 0;
    };
    /// Gathers the new items of the changed rectangles within `rect`, which its last collection began at `sequence`;
    /// `isGivenSame` tells that `state` and `basis` are what it was given then. Moves `sequence` past its items.
    bool GatherChanged(UiRect& rect, Item state, Basis basis, int& sequence, bool isGivenSame, Record record);
    /// Gathers, as new items at `sequence` on, those of a rectangle that its last collection did not see there. Each
    /// takes the place of the item at its sequence, which must lie in the same region and order.
    bool GatherAnew(UiRect& rect, Item state, Basis basis, int& sequence, Record record);
    /// What `rect`'s children's records are read as, where its own is read as `record`.
    static Record RecordOfChildren(const UiRect& rect, Record record);
    /// What the rectangle's canvas, scrolling and group change in the state that it and all it holds are given.
    /// `region` is that of the rectangle when it is scrolled.
    static void EnterGroups(const UiRect& rect, Item& state, Basis& basis, int region);
    /// What the rectangle's clip changes in the state that all it holds are given.
    static void EnterClip(const UiRect& rect, Item& state, Basis& basis);
    /// The state that `child` of a rectangle given `state` is given.
    static Item StateOf(UiRect& child, const Item& state);
    /// Whether the rectangle's items are those of the last collection, given `state` and `basis` now; its record's
    /// sequences are `offset` short.
    bool IsCollectedAlike(const UiRect& rect, const std::vector<Item>& items, const std::vector<Basis>& bases,
                          const std::vector<int>& positions, const Item& state, const Basis& basis,
                          int offset = 0) const;
    /// Takes the rectangle's items from the last collection when nothing in it changed and it lies where it lay.
    bool KeepCollected(UiRect& rect, const Item& state, const Basis& basis);
    /// Whether an item was collected from the same state as `state` and `basis`.
    static bool IsGiven(const Item& item, const Basis& itemBasis, const Item& state, const Basis& basis);
    void FindRegions();
    /// Shifts the items of the moved rectangles; false when they must be collected again.
    bool ApplyMoves();
    /// Takes each moved region's items as collected where they stand, so that they can be collected again in place.
    void SettleMoves();
    /// Shifts the vertices of the moved regions; false when the list must be built again.
    bool ShiftDrawList();
    /// What drawing `item` depends on, with nothing added yet.
    Drawn Describe(const Item& item) const;
    /// Adds again what `kept`, made in the last draw list, added; `drawn`, the last of the new list's, is its like.
    void AddKept(const Drawn& kept, Drawn& drawn);
    /// Adds the item's vertices, in the place of those that `kept` added in the last draw list where they take as
    /// much room; `drawn`, the last of the new list's, learns where they are.
    void AddInPlaceOf(const Drawn& kept, const Item& item, Drawn& drawn);
    /// Adds the item's vertices; `drawn`, the last of the list's, learns where they are.
    void AddToDrawList(const Item& item, Drawn& drawn);
    /// Adds the vertices of `item` to `list`; `drawn` learns where they are.
    void Mesh(UiDrawList& list, const Item& item, Drawn& drawn);
    /// Writes again, in place, only the vertices of the items that changed since the last draw list. False where one
    /// now takes other room in the list or hides the screen; the list then holds what it did, items already
    /// written included.
    bool PatchDrawList();
    /// Forgets the changed items: the next draw list is made whole.
    void ForgetChanges();
    /// Where the last item that hides the whole screen stands among the items, or 0: nothing before it shows.
    std::size_t LastCover();
    /// `cover`, just added, hides the whole screen and has emptied the draw list.
    void Covered(const Item& cover);
    /// `graphic`, just disabled, is held by its item no longer. The item is collected again before it is read.
    void LetGo(const Graphic& graphic);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Item> _items;
    std::vector<Basis> _bases;
    std::vector<int> _positions; ///< Of each item in `_items`, by sequence.
    /// Those of the last collection, while the next is made.
    std::vector<Item> _keptItems;
    std::vector<Basis> _keptBases;
    std::vector<int> _keptPositions;
    int _collections = 0;
    int _layers = 0; ///< Canvases of their own order met so far in this collection.
    bool _isCollectionWhole = true;
    std::vector<Region> _regions;
    /// The regions that hold only their own items, last first.
    std::vector<int> _passableRegions;
    std::vector<KeptRef<UiRect>> _moved;
    std::vector<Drawn> _drawn;
    std::vector<Drawn> _keptDrawn; ///< Those of the last draw list, while the next is made.
    std::uint64_t _versions = 0;
    /// What changed since the last draw list, which may then write only their vertices again.
    std::vector<int> _changed; ///< Positions of items collected again in place.
    std::vector<KeptRef<Engine::Graphic>> _redrawn;
    bool _isDrawListPatchable = false; ///< False after a whole collection since the last draw list.
    std::vector<Patch> _patches;       ///< By sequence, while CollectChanged gathers them.
    std::vector<UiRect*> _gathered;    ///< The changed rectangles that CollectChanged went through.
    /// The rectangles that it gathered anew, and what their records become once their items are taken.
    std::vector<std::pair<UiRect*, UiRect::Collected>> _gatheredAnew;
    UiDrawList _patchList; ///< The vertices of one changed item, before they are written in place.
    Vec2 _drawnScreenSize{};
    bool _isDrawListKeepable = false;    ///< False after a draw list with a cover.
    std::optional<std::size_t> _coverAt; ///< The item that hid all before it in the last draw list.
    bool _isDrawListShiftable = false;
    bool _isDrawListMoved = false;
    UiDrawList _drawList;
    /// The copies that the effects make of the mesh being drawn.
    std::vector<UiDrawList::Options> _copies;
    Vec2 _screenSize{};
    bool _areItemsDirty = true;
    bool _isDrawListDirty = true;
    bool _isDrawingBeneathCover = false;
};

template <class Visit>
void UiSystem::ForEachHitAt(Vec2 screen, Visit visit)
{
    const std::vector<Item>& items = Items();
    // Such regions lie apart, and every item of one lies within its clip.
    std::size_t end = items.size();
    const auto visitDownTo = [&](std::size_t first) {
        for (; end > first; --end)
            if (IsHit(items[end - 1], screen) && !visit(items[end - 1]))
                return false;
        return true;
    };
    for (const int index : _passableRegions)
    {
        const Region& region = _regions[index];
        if (!visitDownTo(region.End))
            return;
        if (!region.Clip.Contains(screen))
            end = region.First;
    }
    visitDownTo(0);
}
} // namespace Engine
