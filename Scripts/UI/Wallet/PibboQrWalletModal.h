#pragma once

#include "Scripts/Device/QrPayloadRoute.h"
#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class InputField;
class RawImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
enum class QrMode : std::int32_t
{
    ShowQr = 0,
    ScanQr = 1,
};

/// The QR screen. It shows the player's own payment QR (perhaps with a requested amount) or one that another screen
/// hands over, and scans codes with the camera or from the clipboard. A scanned code goes to the caller's handler, or
/// to a confirmation sheet that routes it: pay in the wallet app, add a friend, start a ride, or release an escrow.
class PibboQrWalletModal final : public Modal<PibboQrWalletModal>
{
public:
    using Scanned = std::function<void(const QrPayloadRoute& route)>;

    static constexpr ModalInfo Info{.id = "pibbo_qr_wallet", .rootName = "PibboQrWalletRoot", .sortingOrder = 176};
    static constexpr auto ModalId = "pibbo_qr_wallet";

    /// Opens in place of any other screen, an open QR screen included. Every argument but the mode may be empty.
    static void Open(QrMode mode, std::string overridePayload = {}, std::string overrideTitle = {},
                     Scanned onCustomScanned = {});
    /// With no payload, the player's own payment QR, under "My QR Code" unless a title is given.
    static void ShowMyQr(std::string overridePayload = {}, std::string overrideTitle = {});
    /// The handler, when given, gets whatever is scanned, Unknown included, after the screen has closed.
    static void ShowScanner(Scanned onCustomScanned = {});

private:
    static PibboQrWalletModal* OpenScreen();
    void OnModalDestroyed() override;
    void OnClosing() override;

    void BuildCurrentMode();
    void ClearRootChildren();
    void BuildShowQrSheet();
    void BuildAmountRequest(Node& list);
    void BuildScanQrFullscreen();
    void BuildConfirmationSheet(const QrPayloadRoute& route);
    void BuildConfirmationFooter(Node& card, const QrPayloadRoute& route, const std::string& name);
    Node& BuildSheetCard(float heightShare, float minHeight, float maxHeight, float scrimAlpha, std::string title);
    Node& CreateCardScrollContent(Node& card);
    void SwitchMode(QrMode mode);

    void StartCameraScan();
    void StopCameraScan();
    Routine<> CameraDecodeLoopRoutine();
    void PasteCode();
    void HandleDecodedQr(const std::string& text);

    void ConfirmPay(const QrPayloadRoute& route);
    void AddFriend(const QrPayloadRoute& route, const std::string& name, bool thenChat);
    void ConfirmHandshake(const QrPayloadRoute& route);

    void RefreshQrTexture();
    std::string ResolveActiveQrPayload() const;
    void SetToast(const std::string& text);

    QrMode _mode = QrMode::ShowQr;
    std::string _overridePayload;
    std::string _overrideTitle;
    Scanned _onCustomScanned;
    std::string _linkedAddress;
    bool _amountExpanded = false;
    std::string _reqToken = "KUSD";
    std::string _reqAmount;
    bool _ownsCamera = false;
    bool _scanHandled = false;

    Ref<RawImage> _qrRawImage;
    TexturePtr _qrTex;
    Ref<UiLabel> _qrCaptionText;
    Ref<UiLabel> _toastText;
    Ref<RawImage> _camPreview;
    Ref<UiLabel> _scanStatusText;
    RoutineHandle _scanLoop;
};
} // namespace ZuviQuest::UI
