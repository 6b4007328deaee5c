#!/usr/bin/env bash
# Builds the web edition of the book into build-web/site/ (static files: copy them to any
# web server) and serves it at http://127.0.0.1:8080/.
#
#   scripts/web.sh             install what is missing, build, serve on port 8080
#   scripts/web.sh --port N    serve on another port
#   scripts/web.sh --host ADDR listen on another address (0.0.0.0: the local network)
#   scripts/web.sh --build     build only
# PB_JOBS sets how many compilers run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
host=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --host) host="${2:?--host needs an address}"; shift 2 ;;
    --host=*) host="${1#--host=}"; shift ;;
    --build) serve=0; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port wants a number, got '$port'" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh

# The pictures, sounds and fonts come from the desktop build's asset generator.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target assets -j "${PB_JOBS:-$(nproc)}"

# Debian's Emscripten runs under Debian's python3 and finds node's modules (acorn) here.
export PATH="/usr/bin:$PATH"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-web -j "${PB_JOBS:-$(nproc)}"

if [ "$serve" -eq 0 ]; then
  echo "The site is in $PWD/build-web/site/"
  exit 0
fi
exec /usr/bin/python3 web/serve.py build-web/site --host "$host" --port "$port"
