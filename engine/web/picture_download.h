// A download whose body is a PNG or JPEG picture, decoded into an engine::Image when the last
// byte has arrived (in the Poll() that completes it). Started by WebClient::StartPicture().
#pragma once

#include "engine/core/image.h"
#include "engine/web/download.h"

namespace engine::web {

class PictureDownload final : public Download {
public:
    // The decoded picture once IsDone() with no Error(); an empty Image otherwise, also when
    // the body was damaged or was no picture (that is then the Error()).
    const Image& Picture() const { return picture; }

private:
    friend class WebClient;
    explicit PictureDownload(std::string address) : Download(std::move(address)) {}
    std::string OnBodyComplete() override;

    Image picture;
};

}  // namespace engine::web
