#include "engine/services/OggInfo.h"

#include "engine/services/Log.h"

#include <vorbis/vorbisfile.h>

namespace eng {

double oggDurationSeconds(const std::string& path) {
    OggVorbis_File file;
    const int opened = ov_fopen(path.c_str(), &file);
    if (opened != 0) {
        log::error("sound: cannot read " + path + " as OGG Vorbis (code " + std::to_string(opened) +
                   ")");
        return 0;
    }
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (seconds < 0) {
        log::error("sound: cannot tell the length of " + path);
        return 0;
    }
    return seconds;
}

} // namespace eng
