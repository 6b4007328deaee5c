# The libFuzzer flags of each target, for every run of it: sourced by scripts/fuzz.sh
# and fuzz/replay.sh. `fuzz_flags NAME` fills the array `flags`.
#
# A run stops with a saved input when one call takes over 20 s, one allocation asks for
# more than 256 MB or the process holds more than 2 GB; each target also checks the
# heap its reader holds against a bound of its own (fuzz/FuzzSupport.h, HeapMeter).
fuzz_targets=(store script options host_settings image_info ogg_info sound_decoder utf16)

fuzz_flags() {
  local name=$1
  local here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  flags=(-timeout=20 -malloc_limit_mb=256 -rss_limit_mb=2048)
  case "$name" in
    image_info | ogg_info | sound_decoder) flags+=(-max_len=16384) ;;
    store) flags+=(-max_len=4096) ;; # each run writes and syncs a file, twice
    *) flags+=(-max_len=8192) ;;
  esac
  if [ -f "$here/dict/$name.dict" ]; then
    flags+=("-dict=$here/dict/$name.dict")
  fi
}
