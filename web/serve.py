#!/usr/bin/env python3
"""Serves the web edition's site folder over HTTP as a static host does: the types a
browser wants for WebAssembly and the web app manifest, scripts, styles and WebAssembly
compressed (the site's .br or .gz twin when the browser takes it, else gzip made here),
pictures, sounds and packs as they are. By default the browser is asked to check for a
newer file each time (the service worker keeps the offline copy); --max-age sends the
`Cache-Control: max-age=N` that many static hosts send instead."""

import argparse
import functools
import gzip
import http.server
import os
import sys
import threading
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".pack": "application/octet-stream",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".webp": "image/webp",
    ".json": "application/json",
}
# What a static host compresses.
COMPRESSED = (".js", ".wasm", ".css", ".html", ".webmanifest", ".json", ".svg", ".txt")
TWINS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header: str) -> set:
    """The encodings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name and params.replace(" ", "") not in ("q=0", "q=0.0"):
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        age = self.server.max_age
        self.send_header("Cache-Control", f"max-age={age}" if age is not None else "no-cache")
        super().end_headers()

    def compressed_body(self, path: str):
        """(encoding, bytes) of the file for this request, or None to send it as it is."""
        if not path.endswith(COMPRESSED) or not os.path.isfile(path):
            return None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for encoding, ending in TWINS:
            if encoding in taken and os.path.isfile(path + ending):
                return encoding, Path(path + ending).read_bytes()
        if "gzip" not in taken:
            return None
        return "gzip", self.server.gzipped(path)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if self.path.split("?", 1)[0].endswith("/") and os.path.isfile(index):
                path = index
            else:
                return super().send_head()
        body = self.compressed_body(path)
        if body is None:
            return super().send_head()
        encoding, data = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
        self.end_headers()
        return _Body(data)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


class _Body:
    """A finished body for copyfile()."""

    def __init__(self, data: bytes):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    quiet = False
    max_age = None

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._gzipped = {}
        self._lock = threading.Lock()

    def gzipped(self, path: str) -> bytes:
        """The file gzipped, made once per version of the file."""
        key = (path, os.path.getmtime(path), os.path.getsize(path))
        with self._lock:
            data = self._gzipped.get(key)
        if data is None:
            data = gzip.compress(Path(path).read_bytes(), 6, mtime=0)
            with self._lock:
                self._gzipped[key] = data
        return data


def make_server(folder: Path, host: str, port: int, quiet: bool = False,
                max_age: int | None = None, handler_class=Handler) -> Server:
    handler = functools.partial(handler_class, directory=str(folder))
    server = Server((host, port), handler)
    server.quiet = quiet
    server.max_age = max_age
    return server


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("folder", type=Path)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--max-age", type=int, help="send Cache-Control: max-age=N instead of no-cache")
    p.add_argument("--quiet", action="store_true")
    args = p.parse_args()
    if not (args.folder / "index.html").is_file():
        print(f"serve: no site in {args.folder} (build it with scripts/web.sh --build)",
              file=sys.stderr)
        return 1
    try:
        server = make_server(args.folder, args.host, args.port, args.quiet, args.max_age)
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
