/*
 * Keeps one creature on a stage of its own and draws it into the texture of the image beside this
 * component. SetupStage builds the camera, the lights and the turning root; it runs at OnStart, or
 * earlier when a spawn finds no stage. SpawnModel empties the root, fills it with a built
 * creature, a stored model or a placeholder, and brings a real model to the wanted height. Drags
 * and SetGender change the shared yaw, which TurnModelRoot applies. OnUpdate follows the screen
 * size and aims the camera again.
 */
#include "Scripts/UI/Creation/CharacterPreview3D.h"

#include "Engine/Render/Animation/Animator.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/RawImage.h"
#include "Scripts/Character/ChibiCharacterProfile.h"
#include "Scripts/Character/CuteChibiRigBuilder.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr int UnknownScreenTextureWidth = 1080;
constexpr int MinResizedTextureWidth = 512;
constexpr float MinResizedAspect = 0.1f;
constexpr float MinModelHeight = 0.5f;
constexpr float NearPlane = 0.1f;
// The default camera stands 10.5 m from the stage's origin; an offset beyond 20 m would clip the
// creature away.
constexpr float FarPlane = 20;

constexpr float PopSeconds = 0.22f;
constexpr float PopStartScale = 0.88f;

constexpr Color FemalePlaceholder{0.9f, 0.5f, 0.65f, 1};
constexpr Color MalePlaceholder{0.35f, 0.65f, 0.95f, 1};

struct StageLight
{
    const char* Name;
    Color Colour;
    float Intensity;
    Vec3 Rotation;
};

constexpr StageLight StageLights[] = {
    {"KeySunLight", {1, 0.98f, 0.92f, 1}, 0.85f, {22, -30, 0}},
    {"RimSkyLight", {0.65f, 0.88f, 1, 1}, 0.35f, {15, 150, 0}},
    {"FillGroundLight", {0.85f, 0.92f, 0.95f, 1}, 0.2f, {-50, 0, 0}},
};

/// Overshoots to about 1.1 at 0.58 and ends at 1.
float EaseOutBack(float t)
{
    // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0. The cubic factor must stay the
    // square's factor plus 1, or the curve no longer starts at 0.
    const float u = t - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

// The catalog's first two entries therefore have to be the classic female and the classic male, in
// that order.
int ClassicIndex(CharacterGender gender)
{
    return gender == CharacterGender::Male ? 1 : 0;
}
} // namespace

CharacterPreview3D::CharacterPreview3D(CharacterPreviewOptions options) : _options(std::move(options))
{
    _options.targetModelHeight = std::max(_options.targetModelHeight, MinModelHeight);
}

int CharacterPreview3D::InitialTextureWidth(Vec2 screenSize)
{
    // Guards the division below. A 1080 x 1920 screen gives 1080, a 1920 x 1080 one gives 3413.
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return UnknownScreenTextureWidth;
    // Ties go to the even width, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(screenSize.x / screenSize.y * TextureHeight));
}

int CharacterPreview3D::ResizedTextureWidth(Vec2 screenSize)
{
    // The floor on the height keeps a zero-height screen from dividing by zero. A 400 x 1920
    // screen has aspect 0.208 and would give 400, so the width becomes 512.
    const float aspect = std::max(screenSize.x / std::max(screenSize.y, 1.0f), MinResizedAspect);
    return std::max(MinResizedTextureWidth, static_cast<int>(std::nearbyint(aspect * TextureHeight)));
}

void CharacterPreview3D::OnAwake()
{
    _currentRotationY = _options.defaultRotationY;
    _image = GetNode().Get<RawImage>();
}

void CharacterPreview3D::OnStart()
{
    // The screen may have shown its own creature already, and that one stays.
    if (!_stageRoot)
        SetupStage();
    if (!CurrentModel())
        SpawnModel(_currentGender, true);
}

void CharacterPreview3D::OnEnable()
{
    // The stage is a root node and not a child of this one, so it has to be switched by hand. It
    // is still null if this runs before the first set-up.
    if (_stageRoot)
        _stageRoot->SetActive(true);
}

void CharacterPreview3D::OnDisable()
{
    if (_stageRoot)
        _stageRoot->SetActive(false);
}

void CharacterPreview3D::OnDestroy()
{
    CleanupAllExistingStages();
    _texture.reset();
}

void CharacterPreview3D::CleanupAllExistingStages()
{
    for (Node* root : World::Current().Roots())
    {
        // Stages are found by name, so this also removes one that another preview made: two
        // previews cannot be alive side by side.
        if (root->Name() == StageRootName)
            root->DestroyNow();
    }
}

void CharacterPreview3D::SetupStage()
{
    CleanupAllExistingStages();
    Node& stage = Node::Create(StageRootName);
    stage.SetPosition(StagePosition);
    _stageRoot = stage;

    UseTexture(InitialTextureWidth(Screen::Size()));
    _textureScreenSize = Screen::Size();

    Node& cameraNode = stage.AddChild("PreviewCamera");
    Camera& camera = cameraNode.Add<Camera>();
    camera.Background = Color::Clear;
    camera.FieldOfView = _options.fieldOfView;
    camera.NearPlane = NearPlane;
    camera.FarPlane = FarPlane;
    // Spawned models are put on the Default layer for this mask; on another layer the camera would
    // not draw them.
    camera.CullingMask = Layers::Mask(Layers::Default);
    camera.Target = _texture;
    camera.SetAspect(static_cast<float>(_texture->Width()) / TextureHeight);
    _camera = camera;

    for (const StageLight& light : StageLights)
        stage.AddChild(light.Name)
            .SetLocalRotation(Euler(light.Rotation))
            .Add<Light>(LightType::Directional, light.Colour, light.Intensity);

    Node& modelRoot = stage.AddChild("ModelRoot");
    modelRoot.SetLocalRotation(Euler(0, _currentRotationY, 0));
    _modelRoot = modelRoot;

    if (_image)
    {
        _image->SetTexture(_texture->Texture());
        _image->SetColor(Color::White);
    }
    // A spawn can build the stage while this component is disabled. The stage then stays off until
    // OnEnable.
    stage.SetActive(IsEnabled() && GetNode().IsActive());
    // Aims the camera now, so that WarmupAndRender can draw before the first OnUpdate.
    UpdateCameraPosition();
}

void CharacterPreview3D::UseTexture(int width)
{
    if (_texture && _texture->Width() == width && _texture->Height() == TextureHeight)
        return;
    _texture = RenderTarget::Create(width, TextureHeight);
}

void CharacterPreview3D::OnUpdate()
{
    if (_camera && Screen::Size() != _textureScreenSize)
        RefreshRenderTextureAspect();
    UpdateCameraPosition();
}

void CharacterPreview3D::RefreshRenderTextureAspect()
{
    const Vec2 screen = Screen::Size();
    const float aspect = std::max(screen.x / std::max(screen.y, 1.0f), MinResizedAspect);
    _texture = RenderTarget::Create(ResizedTextureWidth(screen), TextureHeight);
    _camera->Target = _texture;
    // The camera takes the screen's aspect and not the texture's, because the width may have been
    // raised to its minimum: 400 x 1920 gives the camera 0.208 while the texture is 512 / 1920 =
    // 0.267.
    _camera->SetAspect(aspect);
    if (_image)
        _image->SetTexture(_texture->Texture());
    _textureScreenSize = screen;
}

void CharacterPreview3D::UpdateCameraPosition()
{
    if (_camera)
    {
        _camera->GetNode().SetPosition(StagePosition + _options.cameraOffset);
        _camera->GetNode().LookAt(StagePosition + Vec3(0, _options.cameraLookAtY, 0));
    }
    // During a drag OnDrag turns the root itself.
    if (!_isDragging)
        TurnModelRoot();
}

void CharacterPreview3D::TurnModelRoot()
{
    if (_modelRoot)
        _modelRoot->SetLocalRotation(Euler(0, _currentRotationY, 0));
}

void CharacterPreview3D::SpawnModel(CharacterGender gender, bool pop)
{
    SpawnModel(ClassicIndex(gender), gender, pop);
}

void CharacterPreview3D::SpawnModel(int catalogIndex, CharacterGender gender, bool pop)
{
    // Callers may spawn before OnStart; OnStart then finds both the stage and the model and leaves
    // them alone.
    if (!_stageRoot || !_modelRoot)
        SetupStage();
    _currentGender = gender;
    for (Node* child : _modelRoot->Children())
        child->DestroyNow();
    _currentModel = nullptr;
    // A stored model is measured in the world, which a pop under way would shrink.
    _pop.Stop();
    _modelRoot->SetLocalScale(1);

    Node* model = nullptr;
    if (_options.useCuteChibiCharacters)
    {
        const std::string id = ChibiCharacterProfile::GetIdForCatalogIndex(catalogIndex, gender);
        model = &CuteChibiRigBuilder::Build(id, gender, _modelRoot.Get());
        model->SetLocalPosition({}).SetLocalRotation({}).SetLocalScale(1);
        if (auto* animator = model->Get<CuteChibiAnimator>())
        {
            animator->SetPreviewShowcase(true);
            // Sets the pose at once, so that the model is measured below as it will be shown.
            animator->EvaluateImmediate();
        }
    }
    else if (model = InstantiateStoredModel(catalogIndex, gender); !model)
    {
        Log::Warning("[CharacterPreview3D] No model for entry {}; showing a placeholder", catalogIndex);
        // The placeholder keeps its own size and gets no pop, since the return skips both steps.
        ShowPlaceholder(gender);
        return;
    }
    _currentModel = model;
    model->SetLayerOfSubtree(Layers::Default);
    NormalizeAndGroundModel(*model, _options.targetModelHeight);
    if (pop)
        PlayPopAnimation();
}

Node* CharacterPreview3D::InstantiateStoredModel(int catalogIndex, CharacterGender gender)
{
    const bool inCatalog = catalogIndex >= 0 && catalogIndex < static_cast<int>(_options.catalog.size());
    // An index outside the catalog, or an empty entry, falls back to the gender's model: index 7
    // in a catalog of 5 for a female gives femaleModel.
    const ModelTemplate& stored = inCatalog && _options.catalog[catalogIndex] ? _options.catalog[catalogIndex]
                                  : gender == CharacterGender::Male           ? _options.maleModel
                                                                              : _options.femaleModel;
    if (!stored)
        return nullptr;
    Node& model = _modelRoot->AddChild("StoredModel");
    stored(model);
    // Comes after the template has run, so that a transform it set on this node does not survive.
    model.SetLocalPosition({}).SetLocalRotation({}).SetLocalScale(1);
    // A stored model may move itself; the preview only turns it.
    for (Animator* animator : model.GetAllInChildren<Animator>(Inactive::Include))
        animator->Evaluate();
    return &model;
}

void CharacterPreview3D::ShowPlaceholder(CharacterGender gender)
{
    Node& capsule = AddPrimitive(*_modelRoot, "PreviewPlaceholder", Primitive::Capsule,
                                 Material::Lit(gender == CharacterGender::Male ? MalePlaceholder : FemalePlaceholder),
                                 {{0, 0.9f, 0}, {0.5f, 0.9f, 0.5f}});
    capsule.SetLayer(Layers::Default);
    _currentModel = capsule;
}

void CharacterPreview3D::SetGender(CharacterGender gender)
{
    // Compares the gender alone, so another catalog creature of the same gender stays as well.
    if (gender == _currentGender && CurrentModel())
        return;
    _currentRotationY = _options.defaultRotationY;
    TurnModelRoot();
    SpawnModel(gender, true);
}

void CharacterPreview3D::PlayPopAnimation()
{
    _pop.Stop();
    if (_modelRoot && GetNode().IsActive())
        _pop = Start(PopScaleRoutine());
}

Routine<> CharacterPreview3D::PopScaleRoutine()
{
    // The root is tested again after each wait, since the stage may be destroyed meanwhile. Scale
    // runs from 0.88 to a peak near 0.88 + 0.12 * 1.1 = 1.012, then settles at 1.
    for (float elapsed = 0; _modelRoot; elapsed += Time::UnscaledDelta())
    {
        const float t = std::min(elapsed / PopSeconds, 1.0f);
        _modelRoot->SetLocalScale(PopStartScale + (1 - PopStartScale) * EaseOutBack(t));
        if (t >= 1)
        {
            _modelRoot->SetLocalScale(1);
            co_return;
        }
        co_await NextFrame();
    }
}

void CharacterPreview3D::WarmupAndRender()
{
    if (_modelRoot)
    {
        // A pop under way would otherwise leave the creature shrunk in this picture.
        _modelRoot->SetLocalScale(1);
        for (Animator* animator : _modelRoot->GetAllInChildren<Animator>())
            animator->Evaluate();
    }
    if (_camera && _texture)
        _camera->Render();
}

void CharacterPreview3D::OnBeginDrag(const PointerEvent& event)
{
    _dragDistance = 0;
    // From the press, so that the way to the drag threshold turns the creature too.
    _lastDragX = event.PressPosition.x;
    _isDragging = true;
}

void CharacterPreview3D::OnDrag(const PointerEvent& event)
{
    const float movement = event.Position.x - _lastDragX;
    _lastDragX = event.Position.x;
    // A drag of 100 pixels to the right takes the yaw from 180 to 180 - 35 = 145 degrees.
    _currentRotationY -= movement * _options.rotationSpeed;
    // Signed, so a way back cancels the way out: 80 right and 60 left leave 20, which is no swipe.
    _dragDistance += movement;
    TurnModelRoot();
}

void CharacterPreview3D::OnEndDrag(const PointerEvent&)
{
    _isDragging = false;
    // Exactly 55 is still a plain turn. The yaw that the drag reached is kept in either case.
    if (std::abs(_dragDistance) <= SwipePixels)
        return;
    if (_dragDistance < 0)
        OnSwipeLeft.Raise();
    else
        OnSwipeRight.Raise();
}
} // namespace ZuviQuest::UI
