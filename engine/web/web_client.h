// The engine's web client: HTTP(S) downloads on libcurl's multi interface. Start() hands back
// a Download at once; Poll(), called once per frame (WebSubsystem does it from the frame
// loop), moves every transfer on without ever waiting for the network, delivers received
// bytes and ends finished, failed and stalled transfers. It asks the system once per Poll()
// which connections have data (libcurl's socket interface over poll()), so transfers that are
// waiting cost next to nothing. No threads of our own: libcurl only resolves names on its own.
// Failures are logged as one line naming the address and the reason, and reported through
// Download::Error(); nothing throws. Main thread only; POSIX.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/audio_clip_download.h"
#include "engine/web/download.h"
#include "engine/web/picture_download.h"

namespace engine::web {

struct Multi;

class WebClient {
public:
    // Body bytes one Poll() takes in at most, shared evenly among the running downloads (each
    // gets at least 16 KiB). A download over its share is paused until the next Poll(), so a
    // fast connection never makes a long frame; at 60 frames a second 1 MiB is 60 MiB/s.
    static constexpr std::size_t kDefaultPollByteBudget = std::size_t{1} << 20;

    explicit WebClient(std::size_t pollByteBudget = kDefaultPollByteBudget);
    // Downloads still running end with the error "Web client closed"; their holders may keep
    // reading them.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a plain download of the whole resource. A bad address or a scheme other than
    // http/https gives a download that is already done with an error.
    std::shared_ptr<Download> Start(DownloadRequest request);
    // As Start(), and the body is decoded as a PNG or JPEG picture when it is complete.
    std::shared_ptr<PictureDownload> StartPicture(DownloadRequest request);
    // As Start(), and the body feeds a clip that can be played while the rest arrives.
    std::shared_ptr<AudioClipDownload> StartAudioClip(DownloadRequest request, AudioType type);

    // Advances every running transfer with the data that has already arrived (within the byte
    // budget); never waits for the network.
    void Poll();

    // Transfers started and not yet ended.
    std::size_t RunningCount() const { return transfers.size(); }

private:
    friend class Download;
    using Clock = std::chrono::steady_clock;

    void Launch(Download& download, const DownloadRequest& request);
    // Ends a transfer: its connection is dropped, the download marked done with `reason`
    // ("" = success), the failure logged (unless it was cancelled by its holder).
    void End(Transfer& transfer, std::string reason, bool log = true);
    // Ends `download` with `reason`, logged unless `log` is false.
    void Fail(Download& download, std::string reason, bool log);
    void EndStalledTransfers(Clock::time_point now);
    // Tells each running download whose body grew since the last Poll().
    void ReportBodyProgress();

    void ResumePausedTransfers();
    // Lets libcurl act on the connections that are ready and on its timer, if it is due.
    void DriveTransfers();

    std::unique_ptr<Multi> multi;  // null when libcurl could not be set up
    std::size_t pollByteBudget;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace engine::web
