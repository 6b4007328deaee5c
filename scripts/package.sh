#!/usr/bin/env bash
# Builds the Debian package of the book into build/packages/:
#
#   scripts/package.sh [--build-dir DIR] [--out DIR] [--assets DIR] [--jobs N]
#                      [--no-install-deps]
#
# The program is built optimised in a folder of its own (build/package-tree), with
# Debian's hardening flags (dpkg-buildflags), and CPack installs it under /usr as the
# package lays it out (PB_DEBIAN_PACKAGE: the fonts are links to Debian's font packages);
# the dependencies come from dpkg-shlibdeps. --assets DIR takes an asset folder that
# another build generated (with its icons/) instead of generating the pack again.
# Beside the package, screenshots/ holds the tour's screenshots that the AppStream
# metadata names, to be published at PB_SCREENSHOT_URL. Folders are taken from the
# repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package-tree
out=build/packages
assets=""
install_deps=1
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --assets) assets=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-install-deps) install_deps=0; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "package.sh: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
done
if [ "$install_deps" = 1 ]; then
  bash scripts/install-deps.sh
fi
mkdir -p "$build" "$out"
build=$(cd "$build" && pwd)
out=$(cd "$out" && pwd)

# Debian's build flags, hardening included; CMake takes the preprocessor's with the
# compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

asset_options=(-DPB_BUILD_ASSETS=ON -DPB_ASSET_DIR="$build/assets")
if [ -n "$assets" ]; then
  assets=$(cd "$assets" && pwd)
  asset_options=(-DPB_BUILD_ASSETS=OFF -DPB_ASSET_DIR="$assets")
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_BUILD_TESTS=OFF \
  -DPB_BUILD_BENCH=OFF -DPB_DEBIAN_PACKAGE=ON "${asset_options[@]}" \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j "$jobs"

rm -f "$out"/picturebook_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/picturebook_*.deb)

# The screenshots the metadata names, from a tour of the program just built.
tour=$(mktemp -d)
trap 'rm -rf "$tour"' EXIT
"$build/picturebook" --tour "$tour" > /dev/null
rm -rf "$out/screenshots"
mkdir -p "$out/screenshots"
for name in $(grep -o '[^/<>]*\.png</image>' "$build/packaging/com.kavroworks.picturebook.metainfo.xml" |
              sed 's#</image>##'); do
  cp "$tour/$name" "$out/screenshots/"
done

echo "package: $deb"
echo "screenshots for the metadata: $out/screenshots (to publish at the address they name)"
if command -v lintian > /dev/null; then
  # Run as root, lintian says so first; that line is no finding.
  lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true
fi
