#!/usr/bin/env bash
# Lighthouse on the web edition as a phone held sideways sees it (the mobile preset:
# simulated slow 4G and a slower processor, the screen turned to 823 x 412), against the
# site served as a static host does, with Debian's Chromium. Keeps the report in
# bench/web/lighthouse/report.json and prints the scores and the installable checks.
#   bench/web/lighthouse.sh [SITE_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-build-web/site}
bash scripts/install-deps.sh --lighthouse
here=bench/web/lighthouse

port=$(/usr/bin/python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
/usr/bin/python3 web/serve.py "$site" --port "$port" --quiet &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request, sys; urllib.request.urlopen(sys.argv[1], timeout=1)" \
    "http://127.0.0.1:$port/" 2>/dev/null && break
  sleep 0.1
done

sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"  # Chromium's sandbox refuses to run as root
CHROME_PATH=/usr/bin/chromium "$here/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" \
  --quiet --output=json --output-path="$here/report.json" \
  --form-factor=mobile --screenEmulation.mobile --screenEmulation.width=823 \
  --screenEmulation.height=412 --screenEmulation.deviceScaleFactor=1.75 \
  --chrome-flags="--headless=new $sandbox --use-angle=swiftshader --enable-unsafe-swiftshader"
/usr/bin/python3 bench/web/lighthouse_summary.py "$here/report.json"
