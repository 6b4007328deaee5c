#!/usr/bin/env python3
"""Serves the web edition's site folder over HTTP (static files, as any web server would),
with the types a browser wants for WebAssembly and the web app manifest, and asking the
browser to check for a newer file each time (the service worker keeps the offline copy)."""

import argparse
import functools
import http.server
import sys
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
    ".jpg": "image/jpeg",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    quiet = False


def make_server(folder: Path, host: str, port: int, quiet: bool = False) -> Server:
    handler = functools.partial(Handler, directory=str(folder))
    server = Server((host, port), handler)
    server.quiet = quiet
    return server


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("folder", type=Path)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--quiet", action="store_true")
    args = p.parse_args()
    if not (args.folder / "index.html").is_file():
        print(f"serve: no site in {args.folder} (build it with scripts/web.sh --build)",
              file=sys.stderr)
        return 1
    try:
        server = make_server(args.folder, args.host, args.port, args.quiet)
    except OSError as e:
        print(f"serve: cannot listen on {args.host}:{args.port}: {e}", file=sys.stderr)
        return 1
    shown = "127.0.0.1" if args.host in ("", "0.0.0.0") else args.host
    print(f"The book is at http://{shown}:{server.server_address[1]}/  (Ctrl+C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
