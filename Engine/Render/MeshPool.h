#pragma once

#include "Engine/Render/Gl.h"
#include "Engine/Render/Mesh.h"

#include <limits>
#include <vector>

namespace Engine
{

/// Small meshes kept together on the GPU, each with a place of its own: a matrix that the vertex shader reads by the
/// place's number, which every vertex of the mesh carries. A run of them is then drawn in one call by writing only
/// their matrices and indices, where merging would transform every vertex on the CPU each frame. Private to the
/// render module.
///
/// A mesh joins at its first run and leaves when it is destroyed; one that changes takes a new place.
class MeshPool
{
public:
    MeshPool() = default;
    MeshPool(const MeshPool&) = delete;
    MeshPool& operator=(const MeshPool&) = delete;
    ~MeshPool();

    /// Starts the run of the next call.
    void BeginRun();
    /// Adds a mesh of one sub-mesh to the run, with the matrix that takes it into world space.
    void AddToRun(Mesh& mesh, const glm::mat4x3& toWorld);
    /// Uploads what changed and the run, and binds the pool's vertex array and its matrices for the "POOLED"
    /// surface shader. Returns the run's number of indices, which start at 0.
    int BindRun();

    /// The meshes that have a place, and the places that the pool holds, left ones included.
    int MeshCount() const { return _liveMeshes; }
    int PlaceCount() const { return static_cast<int>(_places.size()); }

private:
    friend class Mesh;

    /// A vertex of a pooled mesh, in the mesh's own space.
    struct PooledVertex
    {
        Vertex Surface;
        /// The number of its mesh's place, as the shader reads it.
        float Place = 0;
    };

    struct Place
    {
        /// Null once the mesh has left or changed.
        Mesh* Owner = nullptr;
        uint32_t Revision = 0;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
        uint32_t VertexCount = 0;
    };

    /// The place of `mesh` as it is now, made when it has none.
    const Place& PlaceOf(Mesh& mesh);
    void Join(Mesh& mesh);
    /// Called by a mesh that is destroyed.
    void Leave(Mesh& mesh);
    /// Builds the arrays anew from the meshes that are still there, once the places left behind hold too much.
    void CompactIfWasteful();
    void UploadMatrices();

    std::vector<Place> _places;
    std::vector<PooledVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _run;
    /// Four columns a place, `PlacesPerRow` places a row of the texture.
    std::vector<Vec4> _matrices;
    int _liveMeshes = 0;
    size_t _leftVertices = 0;
    int _firstChanged = std::numeric_limits<int>::max();
    int _endChanged = 0;
    bool _isUploaded = false;
    Gl::Geometry _geometry;
    GLuint _matrixTexture = 0;
    int _textureRows = 0;
};

} // namespace Engine
