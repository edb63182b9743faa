// Ogg Vorbis: whole files through vorbisfile reading from memory, and downloads in progress
// through libogg page sync and libvorbis synthesis, which need no seeking. Ogg pages carry a
// checksum, so damage shows up as lost page sync and is reported instead of decoded.
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/stream_decoder.h"

namespace engine {
namespace {

constexpr int kOggHeaderBytes = 27;
constexpr int kVorbisHeaderPackets = 3;

// Appends to `pcm` rather than replacing it, turning one plane per channel into frames: planes L0
// L1 and R0 R1 become L0 R0 L1 R1.
void Interleave(float** planes, int channels, long frames, std::vector<float>& pcm) {
    const size_t first = pcm.size();
    pcm.resize(first + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    float* out = pcm.data() + first;
    for (long f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) *out++ = planes[c][f];
    }
}

// Decodes a stream that arrives in pieces of any size. Feed cuts the bytes into pages, TakePage
// cuts a page into packets, and TakePacket reads the three headers and then decodes audio into
// pageOut, which TakePage passes to the sink. Once the page flagged as the last has been taken,
// further bytes are ignored.
class VorbisStreamDecoder final : public StreamDecoder {
public:
    VorbisStreamDecoder() {
        ogg_sync_init(&sync);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisStreamDecoder() override {
        // The block and the synthesis state exist only after the third header, and the synthesis
        // state refers to `info`, so both are cleared before it.
        if (synthesisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        if (streamReady) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    bool Feed(std::span<const std::uint8_t> bytes, PcmSink& sink) override {
        if (!error.empty()) return false;
        if (ended || bytes.empty()) return true;
        // libogg lends room in its own buffer, and the bytes count only once ogg_sync_wrote is
        // told about them. An incomplete page stays there until a later Feed completes it.
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
        if (!buffer) return Fail("out of memory for the Ogg stream");
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        ogg_page page;
        for (;;) {
            // 1 is a whole page, 0 means more bytes are needed, and a negative result means bytes
            // had to be skipped to find a page.
            const int result = ogg_sync_pageout(&sync, &page);
            if (result == 0) return true;
            if (result < 0) {
                return Fail(pagesRead == 0 ? "not an Ogg Vorbis stream" : "Ogg Vorbis stream is damaged (bad page)");
            }
            if (!TakePage(page, sink)) return false;
            if (ended) return true;
        }
    }

    bool Finish(PcmSink&) override {
        if (!error.empty()) return false;
        if (headers < kVorbisHeaderPackets) return Fail(pagesRead == 0 ? "not an Ogg Vorbis stream" : "Ogg Vorbis stream is cut short");
        // Nothing is left to decode here, since Feed hands over each page as soon as it is
        // complete. Only the page with the end-of-stream flag sets `ended`, so a stream without
        // one counts as cut.
        if (!ended) return Fail("Ogg Vorbis stream is cut short");
        return true;
    }

    int Channels() const override { return synthesisReady ? info.channels : 0; }
    int Rate() const override { return synthesisReady ? static_cast<int>(info.rate) : 0; }

    std::int64_t EstimateFrames(std::int64_t totalBytes) const override {
        if (ended) return decodedFrames;
        const std::int64_t audioSoFar = bytesAtLastGranule - headerBytes;
        const std::int64_t audioTotal = totalBytes - headerBytes;
        if (totalBytes <= 0 || lastGranule <= 0 || audioSoFar <= 0 || audioTotal <= 0) return -1;
        // Scales the frames so far by the audio bytes, leaving the headers out: with 4000 header
        // bytes, frame 441000 reached at byte 84000 and 164000 bytes in total, the result is
        // 441000 × 160000 / 80000 = 882000.
        return static_cast<std::int64_t>(static_cast<double>(lastGranule) * static_cast<double>(audioTotal) /
                                         static_cast<double>(audioSoFar));
    }

private:
    bool TakePage(ogg_page& page, PcmSink& sink) {
        ++pagesRead;
        // Counted before the serial number is checked, so that this stays a position in the whole
        // file, comparable with the total size, even when other streams are interleaved.
        bytesRead += page.header_len + page.body_len;
        if (!streamReady) {
            // The first page must open a logical stream. Its serial number then selects the pages
            // that are decoded.
            if (!ogg_page_bos(&page)) return Fail("not an Ogg Vorbis stream");
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        // Pages of other logical streams in the same file are not ours.
        if (ogg_page_serialno(&page) != stream.serialno) return true;
        if (ogg_stream_pagein(&stream, &page) != 0) return Fail("Ogg Vorbis stream is damaged (bad page)");
        ogg_packet packet;
        for (;;) {
            const int result = ogg_stream_packetout(&stream, &packet);
            if (result == 0) break;
            if (result < 0) return Fail("Ogg Vorbis stream is damaged (missing data)");
            if (!TakePacket(packet)) return false;
        }
        // Audio starts on a fresh page after the headers, so the pages so far are all header.
        if (!audioStarted) {
            // Moves on with each page until the third header has been read, then stays fixed as
            // the start of the audio for EstimateFrames.
            headerBytes = bytesRead;
            audioStarted = headers == kVorbisHeaderPackets;
        }
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        // A page on which no packet ends has position -1 and header pages have 0; neither says
        // anything about the length.
        if (granule > 0) {
            lastGranule = granule;
            bytesAtLastGranule = bytesRead;
        }
        if (ogg_page_eos(&page)) {
            // The last page's position says how many frames the stream really has; the final
            // block decodes a little more than that.
            if (granule >= 0 && decodedFrames > granule) {
                const std::int64_t excess = decodedFrames - granule;
                const auto pageFrames = static_cast<std::int64_t>(pageOut.size() / static_cast<size_t>(info.channels));
                // With 10240 frames decoded and a final position of 10000, the last 240 are cut.
                // Only the current page can be trimmed, because earlier ones are already with the
                // sink, hence the limit to pageFrames.
                const std::int64_t trimmed = std::min(excess, pageFrames);
                pageOut.resize(pageOut.size() - static_cast<size_t>(trimmed) * static_cast<size_t>(info.channels));
                decodedFrames -= trimmed;
            }
            if (headers < kVorbisHeaderPackets) return Fail("Ogg Vorbis stream ends before its headers");
            ended = true;
        }
        // Handed over a page at a time, so that the end of the stream can still be trimmed.
        if (!pageOut.empty() && !sink.Take(pageOut, info.channels, static_cast<int>(info.rate))) return false;
        pageOut.clear();
        return true;
    }

    bool TakePacket(ogg_packet& packet) {
        if (headers < kVorbisHeaderPackets) {
            if (vorbis_synthesis_headerin(&info, &comment, &packet) < 0) return Fail("not an Ogg Vorbis stream");
            // The three headers build up `info` and `comment` in order; synthesis can be set up
            // only from the complete set.
            if (++headers == kVorbisHeaderPackets) {
                if (vorbis_synthesis_init(&dsp, &info) != 0) return Fail("Ogg Vorbis stream has a bad header");
                vorbis_block_init(&dsp, &block);
                synthesisReady = true;
            }
            return true;
        }
        const int result = vorbis_synthesis(&block, &packet);
        // A packet that is not audio is skipped without harm to the stream.
        if (result == OV_ENOTAUDIO) return true;
        if (result != 0) return Fail("Ogg Vorbis stream is damaged (bad packet)");
        vorbis_synthesis_blockin(&dsp, &block);
        float** planes = nullptr;
        // vorbis_synthesis_pcmout returns the same frames again until vorbis_synthesis_read marks
        // them as consumed, so the loop ends only because of that call. The first audio packet
        // gives no frames, as each block overlaps with the one before.
        for (int frames; (frames = vorbis_synthesis_pcmout(&dsp, &planes)) > 0;) {
            Interleave(planes, info.channels, frames, pageOut);
            vorbis_synthesis_read(&dsp, frames);
            decodedFrames += frames;
        }
        return true;
    }

    ogg_sync_state sync{};
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool streamReady = false;
    bool synthesisReady = false;
    bool ended = false;
    int headers = 0;
    std::int64_t pagesRead = 0;
    std::int64_t bytesRead = 0;
    std::int64_t decodedFrames = 0;
    std::int64_t lastGranule = -1;
    std::int64_t bytesAtLastGranule = 0;
    std::int64_t headerBytes = 0;
    bool audioStarted = false;
    std::vector<float> pageOut;  // frames of the current page
};

// vorbisfile reads through these from a buffer in memory.
struct MemoryFile {
    std::span<const std::uint8_t> data;
    size_t position = 0;
};

// Follows fread: copies whole items only and returns their number, 0 at the end of the data.
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t available = file->data.size() - file->position;
    const size_t items = std::min(count, available / size);
    if (items == 0) return 0;  // an empty buffer has no data pointer to copy from
    std::memcpy(out, file->data.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file->position);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file->data.size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, as vorbisfile seeks there to learn the size. Refusing
    // anything beyond keeps the subtraction in MemoryRead from wrapping around; a refused seek
    // leaves the position alone.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->data.size())) return -1;
    file->position = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

// vorbisfile quietly stops at the last complete page of a cut file; the file's last page tells
// whether it was cut: it must reach exactly to the end and carry the end-of-stream flag.
bool EndsWithLastPage(std::span<const std::uint8_t> data) {
    // The largest page an Ogg header can describe: 27 fixed bytes, 255 segment sizes and 255
    // segments of 255 bytes, 65307 in all. A last page that reaches the end cannot start earlier
    // than that.
    constexpr size_t kMaxPage = kOggHeaderBytes + 255 + 255 * 255;
    const size_t size = data.size();
    if (size < kOggHeaderBytes) return false;
    const size_t lowest = size > kMaxPage ? size - kMaxPage : 0;
    // Searches backwards from the last place where a header still fits; the decrement happens
    // after the comparison, so `lowest` itself is tried too.
    for (size_t at = size - kOggHeaderBytes + 1; at-- > lowest;) {
        if (std::memcmp(data.data() + at, "OggS", 4) != 0) continue;
        const size_t segments = data[at + 26];
        if (at + kOggHeaderBytes + segments > size) continue;
        size_t body = 0;
        // The body is as long as the segment sizes add up to: sizes 255, 255 and 10 make 520
        // bytes, and the page 27 + 3 + 520 = 550.
        for (size_t s = 0; s < segments; ++s) body += data[at + kOggHeaderBytes + s];
        const size_t end = at + kOggHeaderBytes + segments + body;
        // A page running past the end is either cut off or a chance match inside other data, so
        // the search goes on to an earlier one. If that one stops short of the end, the answer is
        // false.
        if (end > size) continue;
        return end == size && (data[at + 5] & 0x04) != 0;
    }
    return false;
}

}  // namespace

std::unique_ptr<StreamDecoder> CreateVorbisStreamDecoder() { return std::make_unique<VorbisStreamDecoder>(); }

DecodedAudio DecodeOggVorbisFile(std::span<const std::uint8_t> data) {
    DecodedAudio result;
    MemoryFile file{data, 0};
    // There is no close callback because the buffer belongs to the caller.
    const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
        result.error = "not an Ogg Vorbis stream";
        return result;
    }
    const vorbis_info* first = ov_info(&vf, -1);
    result.channels = first->channels;
    result.rate = static_cast<int>(first->rate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) result.pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(result.channels));
    int link = -1;
    for (;;) {
        float** planes = nullptr;
        int current = 0;
        // `planes` points into vorbisfile's own memory and is valid only until the next read, so
        // the frames are copied out in each pass.
        const long frames = ov_read_float(&vf, &planes, 4096, &current);
        if (frames == 0) break;
        if (frames < 0) {
            result.error = frames == OV_HOLE ? "Ogg Vorbis stream is damaged (missing data)"
                                             : "Ogg Vorbis stream is damaged";
            break;
        }
        if (current != link) {
            const vorbis_info* linkInfo = ov_info(&vf, current);
            // A chained file may change format from one link to the next, but the result has a
            // single channel count and rate. The check runs once per link, before any of its
            // frames are appended; `link` starts at -1 so that the first is checked too.
            if (linkInfo->channels != result.channels || linkInfo->rate != first->rate) {
                result.error = "Ogg Vorbis stream changes its format midway";
                break;
            }
            link = current;
        }
        Interleave(planes, result.channels, frames, result.pcm);
    }
    ov_clear(&vf);
    // An error found while decoding is kept, as it says more than a missing end would.
    if (result.error.empty() && !EndsWithLastPage(data)) result.error = "Ogg Vorbis stream is cut short";
    return result;
}

}  // namespace engine
