/*
 * Packs the vertices and indices of small meshes into shared arrays and prepares a chosen run of
 * them for a single draw call. A run goes through BeginRun, AddToRun for its meshes and then
 * BindRun, in that order. A mesh and its place point at each other, and the pooled vertices carry
 * the place's number, which leads to the matrix in a texture. Places left behind stay as gaps
 * until a rebuild renumbers them all.
 */
#include "Engine/Render/MeshPool.h"

namespace Engine
{
namespace
{

/// The matrix texture's width in places; each place takes four texels, one per column.
constexpr int PlacesPerRow = 256;
constexpr int TexelsPerPlace = 4;
/// The texture unit of the matrices, beside the surface's own texture on unit 0.
constexpr int MatrixUnit = 1;
/// Below so many vertices left behind, rebuilding would cost more than the memory it frees.
constexpr size_t FewLeftVertices = 4096;

} // namespace

// Meshes may outlive the pool, so those still in it are made to forget it; their pointers would
// otherwise lead into a destroyed pool.
MeshPool::~MeshPool()
{
    for (const Place& place : _places)
        if (place.Owner)
            place.Owner->_pool = nullptr;
    if (_matrixTexture)
        glDeleteTextures(1, &_matrixTexture);
}

// Compacting changes place numbers and pooled indices, so it must come before the run copies any
// of them.
void MeshPool::BeginRun()
{
    CompactIfWasteful();
    _run.clear();
}

void MeshPool::AddToRun(Mesh& mesh, const glm::mat4x3& toWorld)
{
    // Goes first, since it can give the mesh another number and reallocate `_matrices`, into which
    // `columns` points. A place has one matrix, so a mesh added twice to a run would be drawn both
    // times with the later one.
    const Place& place = PlaceOf(mesh);
    const int number = mesh._poolPlace;
    Vec4* columns = &_matrices[size_t(number) * TexelsPerPlace];
    for (int column = 0; column < TexelsPerPlace; ++column)
        columns[column] = Vec4(toWorld[column], 0);
    _firstChanged = std::min(_firstChanged, number);
    _endChanged = std::max(_endChanged, number + 1);
    _run.insert(_run.end(), _indices.begin() + place.FirstIndex,
                _indices.begin() + place.FirstIndex + place.IndexCount);
}

int MeshPool::BindRun()
{
    if (!_isUploaded)
    {
        constexpr size_t surface = offsetof(PooledVertex, Surface);
        _geometry.SetVertices<PooledVertex>(_vertices,
                                            {{0, 3, surface + offsetof(Vertex, Position)},
                                             {1, 3, surface + offsetof(Vertex, Normal)},
                                             {2, 2, surface + offsetof(Vertex, Uv)},
                                             {3, 4, surface + offsetof(Vertex, Tint), GL_UNSIGNED_BYTE},
                                             {13, 1, offsetof(PooledVertex, Place)}},
                                            GL_STATIC_DRAW);
        _isUploaded = true;
    }
    _geometry.SetIndices(_run, GL_STREAM_DRAW);
    UploadMatrices();
    return static_cast<int>(_run.size());
}

// The pool is compared before the revision because `_poolPlace` is -1 for a mesh outside any pool.
// The reference holds until the next `Join`, which may move `_places`.
const MeshPool::Place& MeshPool::PlaceOf(Mesh& mesh)
{
    if (mesh._pool == this && _places[mesh._poolPlace].Revision == mesh._revision)
        return _places[mesh._poolPlace];
    // A mesh that changed leaves its old place behind, and one of another pool moves here.
    if (mesh._pool)
        mesh._pool->Leave(mesh);
    Join(mesh);
    return _places.back();
}

void MeshPool::Join(Mesh& mesh)
{
    const MeshData& data = mesh.Data();
    // Taken before the arrays grow: with 100 vertices already pooled, the mesh's index 2 becomes
    // 102 below.
    const auto firstVertex = static_cast<uint32_t>(_vertices.size());
    const auto number = static_cast<float>(_places.size());
    mesh._pool = this;
    mesh._poolPlace = static_cast<int>(_places.size());
    _places.push_back({.Owner = &mesh,
                       .Revision = mesh._revision,
                       .FirstIndex = static_cast<uint32_t>(_indices.size()),
                       .IndexCount = static_cast<uint32_t>(data.IndexCount()),
                       .VertexCount = static_cast<uint32_t>(data.VertexCount())});
    for (const Vertex& vertex : data.IsFlat() ? data.FullVertices() : data.Vertices)
        _vertices.push_back({vertex, number});
    for (const uint32_t index : data.Indices)
        _indices.push_back(firstVertex + index);
    for (const uint16_t index : data.ShortIndices)
        _indices.push_back(firstVertex + index);
    if (const size_t texels = _places.size() * TexelsPerPlace; _matrices.size() < texels)
        _matrices.resize(std::max(texels, 2 * _matrices.size()));
    ++_liveMeshes;
    _isUploaded = false;
}

// The vertices and indices stay where they are, since taking them out would shift the numbers of
// later places.
void MeshPool::Leave(Mesh& mesh)
{
    Place& place = _places[mesh._poolPlace];
    place.Owner = nullptr;
    _leftVertices += place.VertexCount;
    --_liveMeshes;
    mesh._pool = nullptr;
    mesh._poolPlace = -1;
}

void MeshPool::CompactIfWasteful()
{
    // With 5000 of 9000 vertices left behind, 5000 > 4096 and 10000 > 9000, so it rebuilds. The
    // second test catches tiny meshes, whose vertices add up slowly: 300 left places beside 200
    // live ones are enough.
    const size_t leftPlaces = _places.size() - size_t(_liveMeshes);
    const bool isWasteful = (_leftVertices > FewLeftVertices && 2 * _leftVertices > _vertices.size()) ||
                            (leftPlaces > size_t(PlacesPerRow) && leftPlaces > size_t(_liveMeshes));
    if (!isWasteful)
        return;
    std::vector<Mesh*> staying;
    for (const Place& place : _places)
        if (place.Owner)
            staying.push_back(place.Owner);
    // The owners had to be gathered first, as `Join` refills these arrays. `_matrices` may keep
    // old contents, because `AddToRun` writes a place's matrix before the run names it.
    _places.clear();
    _vertices.clear();
    _indices.clear();
    _liveMeshes = 0;
    _leftVertices = 0;
    for (Mesh* mesh : staying)
        Join(*mesh);
}

void MeshPool::UploadMatrices()
{
    const Gl::Timed timed;
    if (!_matrixTexture)
        glGenTextures(1, &_matrixTexture);
    glActiveTexture(GL_TEXTURE0 + MatrixUnit);
    glBindTexture(GL_TEXTURE_2D, _matrixTexture);
    const int rows = (PlaceCount() + PlacesPerRow - 1) / PlacesPerRow;
    const int width = PlacesPerRow * TexelsPerPlace;
    if (rows > _textureRows)
    {
        // Grown by whole rows, and filled at once: every place that a run can name has its texels.
        _textureRows = std::max(rows, 2 * _textureRows);
        _matrices.resize(size_t(_textureRows) * size_t(width));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, _textureRows, 0, GL_RGBA, GL_FLOAT, _matrices.data());
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    else if (_firstChanged < _endChanged)
    {
        // Whole rows are sent: changes to places 3 and 300 give the range 3 up to 301, hence rows
        // 0 and 1.
        const int firstRow = _firstChanged / PlacesPerRow;
        const int endRow = (_endChanged + PlacesPerRow - 1) / PlacesPerRow;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, endRow - firstRow, GL_RGBA, GL_FLOAT,
                        &_matrices[size_t(firstRow) * size_t(width)]);
    }
    _firstChanged = std::numeric_limits<int>::max();
    _endChanged = 0;
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Engine
