"""Serves the page's folder on 127.0.0.1: its files only (no listings), with their
types, the precompressed .gz copy where the browser takes gzip, and cache headers
that make the browser ask again each time (the names stay the same from one build
to the next) but download only what changed. Ctrl+C stops it."""
import email.utils
import hashlib
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = '.'

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        name = self.path.split('?', 1)[0].split('#', 1)[0]
        name = 'index.html' if name == '/' else name.lstrip('/')
        kind = TYPES.get(os.path.splitext(name)[1])
        path = os.path.join(self.folder, name)
        if '/' in name or name.startswith('.') or kind is None or not os.path.isfile(path):
            self.send_error(404)
            return
        encoding = None
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(path + '.gz'):
            path, encoding = path + '.gz', 'gzip'
        status = os.stat(path)
        tag = '"%s"' % hashlib.sha1(('%s %d %d' % (path, status.st_size, status.st_mtime_ns)).encode()).hexdigest()[:20]
        fresh = self.headers.get('If-None-Match') == tag
        self.send_response(304 if fresh else 200)
        self.send_header('Content-Type', kind)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(status.st_mtime, usegmt=True))
        self.send_header('X-Content-Type-Options', 'nosniff')
        if fresh:
            self.end_headers()
            return
        self.send_header('Content-Length', str(status.st_size))
        self.end_headers()
        if body:
            with open(path, 'rb') as data:
                self.wfile.write(data.read())

    def log_message(self, format, *args):
        pass  # quiet: a page load is a dozen requests


def main():
    port, folder = int(sys.argv[1]), os.path.abspath(sys.argv[2])
    PageHandler.folder = folder
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), PageHandler)
    print('Linework at http://127.0.0.1:%d/ (Ctrl+C stops)' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
