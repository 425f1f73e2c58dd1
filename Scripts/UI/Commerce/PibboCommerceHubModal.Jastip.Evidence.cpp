#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The proof cameras of a live personal-shopper order and the buyer's receipt photo.
namespace ZuviQuest::UI
{
void PibboCommerceHubModal::StartLoadReceiptPhoto(PibboCommerceEngine& engine, const std::string& orderId,
                                                  const std::string& evidenceId)
{
    if (_loadingReceiptPhoto || orderId.empty() || evidenceId.empty())
        return;
    _loadingReceiptPhoto = true;
    engine.FetchLiveReceiptPhoto(
        orderId, evidenceId, Guarded([this, evidenceId](bool ok, const std::string& bytes, const std::string& message) {
            _loadingReceiptPhoto = false;
            // A failed load is remembered too, so that the card offers a retry instead of trying on every rebuild.
            _loadedReceiptEvidenceId = evidenceId;
            std::optional<Bitmap> pixels = ok ? Bitmap::Decode(bytes) : std::nullopt;
            _loadedReceiptTex = pixels ? Texture::Create(std::move(*pixels)) : nullptr;
            if (!pixels)
                LiveToast(false, ok ? T("Receipt photo could not be read.", "Foto struk tidak terbaca.") : message);
            RebuildAll();
        }));
}

void PibboCommerceHubModal::OpenLiveEvidenceCameraOverlay(const OrderPtr&, JastipCameraPurpose)
{
    // TODO
}

void PibboCommerceHubModal::OpenLiveReceiptCameraOverlay(const OrderPtr&)
{
    // TODO
}

void PibboCommerceHubModal::CloseLiveReceiptCameraOverlay()
{
    // TODO
}

void PibboCommerceHubModal::OpenParcelProofCamera(const OrderPtr&, bool)
{
    // TODO
}
} // namespace ZuviQuest::UI
