#!/usr/bin/env python3
"""Serves the web build on this machine only (127.0.0.1), from its folder only.

The page runs the game's threads as web workers over shared memory, which
browsers allow only on a cross-origin-isolated page: every answer carries the
two headers that make it so.
"""
import argparse
import functools
import http.server
import os
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def translate_path(self, path):
        # The standard handler already drops "..", but a link inside the
        # folder could still lead out of it: answer only for real files under it.
        full = os.path.realpath(super().translate_path(path))
        root = os.path.realpath(self.directory)
        if full != root and not full.startswith(root + os.sep):
            return os.path.join(root, "\0outside")  # not found
        return full

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("folder")
    ap.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    ap.add_argument("--address-file", help="write the page's address here once listening")
    a = ap.parse_args()
    handler = functools.partial(GameHandler, directory=os.path.abspath(a.folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    server.quiet = a.quiet
    url = "http://127.0.0.1:%d/torquetown.html" % server.server_address[1]
    print("Torque Town is served at " + url, flush=True)
    if a.address_file:
        with open(a.address_file, "w") as f:
            f.write(url + "\n")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
