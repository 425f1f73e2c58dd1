#include "Engine/Render/Renderer.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/SceneRenderer.h"

namespace Engine
{

Renderer::Renderer(MaterialPtr material) : Materials{std::move(material)} {}

void Renderer::SetMaterial(MaterialPtr material)
{
    Materials.resize(std::max<size_t>(Materials.size(), 1));
    Materials.front() = std::move(material);
}

Material& Renderer::OwnMaterial()
{
    const auto shared = SharedMaterial();
    if (!shared || shared != _ownMaterial.lock())
    {
        SetMaterial(shared ? shared->Copy() : Material::Create(ShaderNames::Lit));
        _ownMaterial = Materials.front();
    }
    return *Materials.front();
}

void Renderer::OnEnable()
{
    Static<SceneRenderer>().Add(*this);
}

void Renderer::OnDisable()
{
    Static<SceneRenderer>().Remove(*this);
}

} // namespace Engine
