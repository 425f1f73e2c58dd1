#pragma once

#include "Engine/Core/BareVector.h"
#include "Engine/Ui/UiMesh.h"

#include <optional>

namespace Engine
{
/// Meshes in screen space, drawn back to front in a few calls. Clips and shading travel
/// with the vertices and several textures are bound at once, so neither ends a batch. Only Draw touches GL.
class UiDrawList
{
public:
    /// A clip with round corners, in virtual-screen pixels; a radius of 0 cuts nothing.
    struct RoundedClip
    {
        Box2 Box = Box2::Everything();
        float Radius = 0;
    };

    struct Options
    {
        Affine2 ToScreen{};             ///< Into virtual-screen pixels, y up.
        Box2 Clip = Box2::Everything(); ///< In virtual-screen pixels.
        RoundedClip Corners{};          ///< Cuts further, inside Clip.
        Color Tint{1, 1, 1, 1};
        /// Replaces the vertex colours, keeping their alpha as a factor: the look of a shadow.
        std::optional<Color> Silhouette{};
        bool SkipInterior = false; ///< See UiMesh::BeginInterior.
        /// A mesh that hides the whole screen empties the list, since nothing before it would show.
        bool DropsWhatItHides = true;
    };

    UiDrawList();
    ~UiDrawList();
    UiDrawList(const UiDrawList&) = delete;
    UiDrawList& operator=(const UiDrawList&) = delete;

    /// Empties the list and keeps its memory. What it held stays for AddKept until the next Clear.
    void Clear();
    void Add(const UiMesh& mesh, const Options& options) { AddCopies(mesh, {&options, 1}); }
    /// Adds the mesh once with each of `copies`, in order, as as many calls of Add would draw it, and works out what
    /// they share once. The copies of a mesh of one texture go into one segment.
    void AddCopies(const UiMesh& mesh, std::span<const Options> copies);
    /// Whether `mesh`, added with `options`, hides the whole screen: a single opaque rectangle over all of it, neither
    /// clipped nor faded. Such a mesh empties the list where it drops what it hides.
    static bool HidesScreen(const UiMesh& mesh, const Options& options);
    /// The list is written in segments, each the vertices of one texture from one Add.
    std::uint32_t SegmentCount() const { return static_cast<std::uint32_t>(_segments.size()); }
    /// Adds again segments [first, end) of what the list held before the last Clear, exactly as they were written, and
    /// returns where their vertices now begin. Mostly their vertices stay where they were, and only their indices are
    /// added again.
    std::uint32_t AddKept(std::uint32_t first, std::uint32_t end);
    /// Adds all that `other` holds, with its vertices in the place of those of segments [first, end) of what the list
    /// held before the last Clear where they are as many and hold as many vertices of the same textures, and else after
    /// the rest; returns where its vertices begin.
    std::uint32_t AddInPlaceOf(std::uint32_t first, std::uint32_t end, const UiDrawList& other);
    /// Whether the kept indices still lie where they lay before the last Clear: all that was added since is kept, or
    /// took the place of what it replaced. Only then does adding in the place of kept segments keep the rest in place.
    bool IsInStep() const { return _areIndicesInPlace; }
    /// Writes all that `other` holds over segments [first, end), which must be as many and hold as many vertices and
    /// indices of the same textures; false, with nothing written, where they do not.
    bool Overwrite(std::uint32_t first, std::uint32_t end, const UiDrawList& other);
    /// Moves `count` vertices from `first` by `by` pixels, and gives them a new clip.
    void Shift(std::uint32_t first, std::uint32_t count, Vec2 by, const Box2& clip, const RoundedClip& corners);
    /// Where the next Add writes its vertices: the end of those written, which may include some that the list no
    /// longer draws.
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(_vertices.size()); }
    /// How often the list has been emptied, by Clear or by a mesh that hides all before it.
    int Clears() const { return _clears; }
    /// Draws into the bound framebuffer and viewport. Uploads only what changed since the last call.
    void Draw();

private:
    static constexpr int TexturesPerBatch = 8;

    /// A box as its lowest and highest corners.
    using PlainBox = std::array<Float2, 2>;

    /// Plain members, so that the list grows and copies its vertices as blocks of bytes.
    struct Vertex
    {
        Float2 Position;
        Float2 Uv;
        std::array<std::uint8_t, 4> Color;
        std::array<std::uint8_t, 4> OutlineColor;
        PlainBox Clip;
        float Shading;
        float TextureSlot;
        float Weight;
        float Outline;
        PlainBox Corners;
        float CornerRadius;
    };
    static_assert(std::is_trivial_v<Vertex>);

    struct Batch
    {
        std::array<std::shared_ptr<Texture>, TexturesPerBatch> Textures{};
        int TextureCount = 0;
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        float Area = 0; ///< Roughly how many screens its triangles cover.
    };

    /// Where one Add wrote the vertices of one texture, and what it took to place them in a batch.
    struct Segment
    {
        std::shared_ptr<Engine::Texture> Texture;
        float Area = 0;
        int Slot = 0;
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
    };

    /// The vertices, indices and segments of a list.
    struct Contents
    {
        BareVector<Vertex> Vertices;
        BareVector<std::uint32_t> Indices;
        std::vector<Segment> Segments;
    };

    struct Gpu;

    void Upload();
    int SlotFor(const std::shared_ptr<Texture>& texture, float area);
    /// `isOneColour` tells that all the vertices have the same colours, which are then worked out once.
    void AddVertices(std::span<const UiVertex> vertices, bool isOneColour, int slot, const Options& options);
    /// A vertex's colour and outline colour in bytes.
    struct Colours
    {
        std::array<std::uint8_t, 4> Color;
        std::array<std::uint8_t, 4> Outline;
    };
    /// Those of `vertex` as the options draw it.
    static Colours ColoursOf(const UiVertex& vertex, const Options& options);
    static void SetColours(Vertex& written, const Colours& colours)
    {
        written.Color = colours.Color;
        written.OutlineColor = colours.Outline;
    }
    /// Adds indices [first, end) of the mesh, moved by `base` vertices.
    void AddIndices(const UiMesh& mesh, std::size_t first, std::size_t end, std::uint32_t base);
    /// Adds the whole mesh, with each of its runs in a segment of its own.
    void AddRuns(const UiMesh& mesh, const Options& options, float area);
    /// A copy of the mesh being added that shows, and roughly how many screens it covers.
    struct Shown
    {
        const Options* Copy = nullptr;
        float Area = 0;
    };
    /// Adds the copies of a mesh of one run into a single segment.
    void AddOneRun(const UiMesh& mesh, std::span<const Shown> copies);

    /// Empties the list and counts it as a clear, keeping what it held before the last Clear.
    void Drop();
    /// Empties the list's indices, segments and batches, and its vertices unless they are kept in place.
    void Empty();
    /// Goes on in the other buffer of indices, with those written so far, leaving the kept ones where they lie.
    void LeaveIndicesInPlace();
    /// Adds `segments` with their vertices from `firstVertex` on, copied from `vertices` unless they lie there already.
    /// Their indices are read from `indices`, or else from where the kept list's lie. `places` are the kept segments
    /// whose places they take, if any.
    std::uint32_t AddSegments(std::span<const Segment> segments, const Vertex* vertices, const std::uint32_t* indices,
                              std::uint32_t firstVertex, std::span<const Segment> places);
    /// Grows the last batch to the index count.
    void CloseBatch();

    BareVector<Vertex> _vertices;
    BareVector<std::uint32_t> _indices;
    std::vector<Segment> _segments;
    Contents _kept;
    std::vector<Batch> _batches;
    std::vector<Shown> _shown; ///< Of the mesh being added.
    std::unique_ptr<Gpu> _gpu;
    /// How many of the vertices the segments hold; the others are drawn by no index.
    std::uint32_t _heldVertices = 0;
    /// Whether the segments kept since the last Clear have their vertices in `_vertices` rather than in `_kept`, where
    /// AddKept leaves them.
    bool _isKeptInPlace = false;
    bool _isMadeOfKept = false; ///< Whether anything was kept since the last Clear.
    /// Whether the indices of the segments kept since the last Clear still lie in `_indices`, beyond those written,
    /// where a segment kept in its place finds them: until something is written elsewhere in their room.
    bool _areIndicesInPlace = false;
    std::size_t _keptIndexCount = 0; ///< How many indices the list held before the last Clear.
    int _clears = 0;
    bool _isUploaded = false;
};
} // namespace Engine
