#pragma once

#include "Engine/Render/RenderTarget.h"
#include "Engine/Ui/Pointer.h"
#include "Scripts/Character/ModelTemplate.h"
#include "Scripts/Data/CharacterGender.h"

namespace Engine
{
class Camera;
class RawImage;
} // namespace Engine

namespace ZuviQuest::UI
{
struct CharacterPreviewOptions
{
    /// From the stage's origin, in metres.
    Vec3 cameraOffset{0, 1.1f, -10.5f};
    float cameraLookAtY = 1;
    /// Vertical, in degrees.
    float fieldOfView = 31;
    /// Metres, at least 0.5.
    float targetModelHeight = 2.05f;
    /// Degrees; 180 faces the camera.
    float defaultRotationY = 180;
    /// Degrees per virtual-screen pixel of drag.
    float rotationSpeed = 0.35f;
    /// Off, the stored models below stand in for the creatures.
    bool useCuteChibiCharacters = true;
    Character::ModelTemplate femaleModel;
    Character::ModelTemplate maleModel;
    /// By carousel index.
    std::vector<Character::ModelTemplate> catalog;
};

/// The creature of the creation screen, turning on a stage of its own far from the map and drawn into the texture of
/// the image that carries this component. A horizontal drag turns it; a longer one is a swipe, which the screen turns
/// into the next or the previous creature. The stage exists only while this component is enabled.
class CharacterPreview3D final : public Component, public DragHandler
{
public:
    static constexpr Vec3 StagePosition{500, 100, 500};
    static constexpr auto StageRootName = "CharacterPreview_3DStage";
    static constexpr int TextureHeight = 1920;
    /// Virtual-screen pixels a drag must cover to count as a swipe.
    static constexpr float SwipePixels = 55;

    explicit CharacterPreview3D(CharacterPreviewOptions options = {});

    /// A drag to the left, and to the right.
    Event<> OnSwipeLeft;
    Event<> OnSwipeRight;

    void SpawnModel(int catalogIndex, CharacterGender gender, bool pop);
    /// The gender's classic creature.
    void SpawnModel(CharacterGender gender, bool pop);
    void PlayPopAnimation();
    /// Poses the creature and draws the stage once, now.
    void WarmupAndRender();
    /// Shows the gender's classic creature, facing the camera again, unless that gender is shown already.
    void SetGender(CharacterGender gender);
    /// The creatures have no hair to colour.
    void SetHairColor(Color) {}

    Node* CurrentModel() const { return _currentModel.IsAlive() ? _currentModel.Get() : nullptr; }
    Node* ModelRoot() const { return _modelRoot.IsAlive() ? _modelRoot.Get() : nullptr; }
    float CurrentRotationY() const { return _currentRotationY; }
    const RenderTargetPtr& Texture() const { return _texture; }

    /// The texture's width at set-up for a screen of that size: its aspect at the fixed height, 1080 when unknown.
    static int InitialTextureWidth(Vec2 screenSize);
    /// The width after the screen has changed size; never below 512.
    static int ResizedTextureWidth(Vec2 screenSize);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void SetupStage();
    static void CleanupAllExistingStages();
    void UseTexture(int width);
    void RefreshRenderTextureAspect();
    void UpdateCameraPosition();
    Node* InstantiateStoredModel(int catalogIndex, CharacterGender gender);
    void ShowPlaceholder(CharacterGender gender);
    void TurnModelRoot();
    Routine<> PopScaleRoutine();

    CharacterPreviewOptions _options;
    Ref<RawImage> _image;
    Ref<Node> _stageRoot;
    Ref<Node> _modelRoot;
    Ref<Node> _currentModel;
    Ref<Camera> _camera;
    RenderTargetPtr _texture;
    Vec2 _textureScreenSize{};
    float _currentRotationY = 180;
    bool _isDragging = false;
    float _dragDistance = 0;
    float _lastDragX = 0;
    RoutineHandle _pop;
    CharacterGender _currentGender = CharacterGender::Female;
};
} // namespace ZuviQuest::UI
