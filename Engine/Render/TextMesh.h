#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Ui/Text/TextStyle.h"

namespace Engine
{

/// Unwrapped text in its node's x-y plane, aligned on the node's origin and read from the -z side. A font size of 10
/// makes an em one metre high. The style's outline is not drawn; a thin dark one keeps light text legible instead.
class TextMesh : public Renderer
{
public:
    explicit TextMesh(std::string text = {}, const TextStyle& style = {.size = 5, .align = Align::Center});

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);

    Engine::Bounds Bounds() const override;
    Engine::Bounds LocalBounds() const override { return _localBounds; }

private:
    Mesh* MeshFor(const Pose& eye) override;
    Mat4 ToWorld() const override;
    void LayOut();
    void BuildGlyphs(MeshData& mesh);

    std::string _text;
    TextStyle _style;
    Engine::Bounds _localBounds;
    Mesh _mesh;
    bool _isMeshStale = true;
};

} // namespace Engine
