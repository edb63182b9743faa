/*
 * Decodes the complete body in one go and hands the decoder's error text back unchanged.
 */
#include "engine/web/picture_download.h"

#include "engine/web/image_decode.h"

namespace engine::web {

std::string PictureDownload::OnBodyComplete() {
    ImageDecodeResult decoded = DecodeImage(ReceivedBytes());
    picture = std::move(decoded.image);
    return decoded.error;
}

}  // namespace engine::web
