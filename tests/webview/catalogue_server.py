#!/usr/bin/env python3
"""A small stand-in for the maker's app catalogue, served on this machine only.

    python3 tests/webview/catalogue_server.py [--port N] [--delay SECONDS] [--lifetime SECONDS]

Serves the catalogue page at /brand/lulo (Indonesian) and /brand/lulo?lang=en (English)
on http://127.0.0.1:PORT; every other path is a 404 page. It prints "port N" on its first
line once it listens (a free port when --port is 0, the default). --delay holds every
answer back that long (a slow network); --lifetime ends the server after that long.

Point the book at it with `catalogue = http://127.0.0.1:PORT` in host.ini (README).
"""

import argparse
import http.server
import os
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_PATH = "/brand/lulo"

WORDS = {
    "id": {
        "lang": "id",
        "title": "Aplikasi Lain",
        "search": "Cari aplikasi",
        "open": "Buka",
        "close": "Tutup",
        "more": "Semua aplikasi kami ada di",
    },
    "en": {
        "lang": "en",
        "title": "More Apps",
        "search": "Search apps",
        "open": "Open",
        "close": "Close",
        "more": "All our apps are at",
    },
}


def page(language):
    with open(os.path.join(HERE, "catalogue", "catalogue.html"), encoding="utf-8") as f:
        text = f.read()
    for key, value in WORDS[language].items():
        text = text.replace("{{" + key + "}}", value)
    return text


NOT_FOUND = """<!doctype html><html><head><meta charset="utf-8"><title>404</title></head>
<body style="font-family: sans-serif"><h1>404</h1><p>No such page.</p></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    delay = 0.0
    quiet = False

    def do_GET(self):
        if self.delay > 0:
            time.sleep(self.delay)
        url = urllib.parse.urlsplit(self.path)
        if url.path == PAGE_PATH:
            query = urllib.parse.parse_qs(url.query)
            language = "en" if query.get("lang") == ["en"] else "id"
            self.answer(200, page(language))
        else:
            self.answer(404, NOT_FOUND)

    def answer(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page was left before it came

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("catalogue: " + (fmt % args) + "\n")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds before each answer")
    parser.add_argument("--lifetime", type=float, default=0.0, help="seconds to run; 0: until stopped")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()

    Handler.delay = args.delay
    Handler.quiet = args.quiet
    server = Server(("127.0.0.1", args.port), Handler)
    port = server.server_address[1]
    print("port %d" % port, flush=True)
    if not args.quiet:
        sys.stderr.write("catalogue: http://127.0.0.1:%d%s\n" % (port, PAGE_PATH))
    if args.lifetime > 0:
        threading.Timer(args.lifetime, server.shutdown).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
