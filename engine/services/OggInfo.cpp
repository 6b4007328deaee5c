#include "engine/services/OggInfo.h"

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdio>
#include <memory>

// The length is read with libogg's page reader and libvorbis's header checks, not with
// libvorbisfile: on a damaged file libvorbisfile's open loses memory it allocated (the
// fuzz target of this reader found it), and it has no way to free it.
namespace eng {
namespace {

class Sync {
public:
    Sync() { ogg_sync_init(&state_); }
    ~Sync() { ogg_sync_clear(&state_); }
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;

    // The next whole page of the file (a damaged stretch is skipped); false at its end.
    bool nextPage(std::FILE* file, ogg_page& page) {
        while (true) {
            const int got = ogg_sync_pageout(&state_, &page);
            if (got == 1) {
                return true;
            }
            if (got < 0) {
                continue; // bytes that were not a page: skipped
            }
            constexpr long kChunk = 16 * 1024;
            char* buffer = ogg_sync_buffer(&state_, kChunk);
            if (buffer == nullptr) {
                return false;
            }
            const std::size_t n = std::fread(buffer, 1, kChunk, file);
            if (n == 0 || ogg_sync_wrote(&state_, static_cast<long>(n)) != 0) {
                return false;
            }
        }
    }

private:
    ogg_sync_state state_;
};

class Stream {
public:
    explicit Stream(int serial) { ogg_stream_init(&state_, serial); }
    ~Stream() { ogg_stream_clear(&state_); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ogg_stream_state* get() { return &state_; }

private:
    ogg_stream_state state_;
};

class Headers {
public:
    Headers() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Headers() {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Headers(const Headers&) = delete;
    Headers& operator=(const Headers&) = delete;

    vorbis_info info;
    vorbis_comment comment;
};

bool isVorbisStart(ogg_page& page) {
    // The first packet of a stream's first page says what the stream is.
    Stream probe(ogg_page_serialno(&page));
    ogg_packet packet;
    return ogg_stream_pagein(probe.get(), &page) == 0 &&
           ogg_stream_packetout(probe.get(), &packet) == 1 &&
           vorbis_synthesis_idheader(&packet) == 1;
}

struct Reading {
    std::FILE* file = nullptr;
    Sync sync;
    Headers headers;
    std::unique_ptr<Stream> stream; // the first Vorbis stream of the file
    int serial = 0;
};

// Reads the three headers of the file's first Vorbis stream; other streams that start
// beside it are passed over.
bool readHeaders(Reading& r, std::string& why) {
    ogg_page page;
    while (!r.stream) {
        if (!r.sync.nextPage(r.file, page) || !ogg_page_bos(&page)) {
            why = "no Vorbis stream";
            return false;
        }
        if (isVorbisStart(page)) {
            r.serial = ogg_page_serialno(&page);
            r.stream = std::make_unique<Stream>(r.serial);
            ogg_stream_pagein(r.stream->get(), &page);
        }
    }
    int count = 0;
    while (count < 3) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(r.stream->get(), &packet);
        if (got < 0) {
            why = "a header packet is missing";
            return false;
        }
        if (got == 1) {
            if (vorbis_synthesis_headerin(&r.headers.info, &r.headers.comment, &packet) != 0) {
                why = "a broken Vorbis header";
                return false;
            }
            ++count;
            continue;
        }
        do {
            if (!r.sync.nextPage(r.file, page)) {
                why = "the file ends within the headers";
                return false;
            }
        } while (ogg_page_serialno(&page) != r.serial);
        if (ogg_stream_pagein(r.stream->get(), &page) != 0) {
            why = "a broken header page";
            return false;
        }
    }
    if (r.headers.info.rate <= 0) {
        why = "no sample rate";
        return false;
    }
    return true;
}

// The first sample's number: the first page that ends a packet tells the number of its
// last sample; the packets on it tell how many samples come before. A stream cut from a
// longer one starts above zero. (As libvorbisfile counts it.)
ogg_int64_t firstSample(Reading& r) {
    ogg_int64_t counted = 0;
    long lastBlock = -1;
    ogg_page page;
    while (r.sync.nextPage(r.file, page) && !ogg_page_bos(&page)) {
        if (ogg_page_serialno(&page) != r.serial ||
            ogg_stream_pagein(r.stream->get(), &page) != 0) {
            continue;
        }
        ogg_packet packet;
        int got = 0;
        while ((got = ogg_stream_packetout(r.stream->get(), &packet)) != 0) {
            if (got < 0) {
                continue; // a hole in the stream
            }
            const long block = vorbis_packet_blocksize(&r.headers.info, &packet);
            if (block >= 0) {
                if (lastBlock != -1) {
                    counted += (lastBlock + block) / 4;
                }
                lastBlock = block;
            }
        }
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        if (granule >= 0) {
            return granule > counted ? granule - counted : 0;
        }
    }
    return 0;
}

// The number after the stream's last sample: the position on its last page that has one,
// looked for in ever larger stretches before the end of the file. -1 when there is none.
ogg_int64_t endSample(std::FILE* file, int serial) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        return -1;
    }
    for (long span = 64 * 1024;; span *= 2) {
        const long from = span < size ? size - span : 0;
        if (std::fseek(file, from, SEEK_SET) != 0) {
            return -1;
        }
        Sync sync;
        ogg_page page;
        ogg_int64_t last = -1;
        while (sync.nextPage(file, page)) {
            if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) != -1) {
                last = ogg_page_granulepos(&page);
            }
        }
        if (last != -1 || from == 0) {
            return last;
        }
    }
}

} // namespace

double oggDurationSeconds(const std::string& path) {
    std::string opening;
    const RegularFilePtr file = openRegularFile(path, opening);
    if (!file) {
        log::error("sound: cannot read " + path + " as OGG Vorbis (" + opening + ")");
        return 0;
    }
    Reading reading;
    reading.file = file.get();
    std::string why;
    if (!readHeaders(reading, why)) {
        log::error("sound: cannot read " + path + " as OGG Vorbis (" + why + ")");
        return 0;
    }
    const ogg_int64_t first = firstSample(reading);
    const ogg_int64_t end = endSample(file.get(), reading.serial);
    // No page past the headers (theirs say 0) that could be read: no sound to measure.
    if (end <= 0 || std::ferror(file.get())) {
        log::error("sound: cannot tell the length of " + path);
        return 0;
    }
    const ogg_int64_t samples = end > first ? end - first : 0;
    return static_cast<double>(samples) / static_cast<double>(reading.headers.info.rate);
}

} // namespace eng
