/*
 * Keeps a renderer registered for drawing in one of two places, its batch if it has one and
 * otherwise the SceneRenderer, and manages its materials.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/SceneRenderer.h"

namespace Engine
{

Renderer::Renderer(MaterialPtr material) : Materials{std::move(material)} {}

void Renderer::SetMaterial(MaterialPtr material)
{
    Materials.resize(std::max<size_t>(Materials.size(), 1));
    Materials.front() = std::move(material);
}

// A slot still holding the copy made earlier is returned as it is. One given another material
// since is copied again, and a null one gets a new lit material. An index outside Materials
// throws.
Material& Renderer::OwnMaterial(int index)
{
    MaterialPtr& material = Materials.at(index);
    _ownMaterials.resize(Materials.size());
    if (!material || material != _ownMaterials[index])
        material = _ownMaterials[index] = material ? material->Copy() : Material::Create(ShaderNames::Lit);
    return *material;
}

Renderer::~Renderer()
{
    if (_batch)
        _batch->Forget(_batchMember);
}

void Renderer::OnEnable()
{
    _isShown = true;
    if (_batch)
        _batch->Show(_batchMember, true);
    else
        Static<SceneRenderer>().Add(*this);
}

void Renderer::OnDisable()
{
    _isShown = false;
    if (_batch)
        _batch->Show(_batchMember, false);
    else
        Static<SceneRenderer>().Remove(*this);
}

} // namespace Engine
