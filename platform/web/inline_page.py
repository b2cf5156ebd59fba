#!/usr/bin/env python3
"""Puts the page's WebAssembly (gzipped, in base64) and its script into the page itself and
removes the files beside it: zorb.html is one file that works from disk or from any server, at
about a third of the size that emscripten's own single file (the plain WebAssembly in base64)
takes. The page unpacks the WebAssembly with the browser's own DecompressionStream
(shell.html)."""
import base64
import gzip
import os
import sys

MARKER = '@ZORB_WASM_GZIP_BASE64@'


def main(page, wasm, script):
    with open(wasm, 'rb') as f:
        packed = gzip.compress(f.read(), compresslevel=9, mtime=0)
    with open(script, encoding='utf-8') as f:
        code = f.read()
    with open(page, encoding='utf-8') as f:
        text = f.read()
    if text.count(MARKER) != 1:
        sys.exit(f'{page}: the shell must hold {MARKER} once')
    loader = f'<script async type="text/javascript" src="{os.path.basename(script)}"></script>'
    if text.count(loader) != 1:
        sys.exit(f'{page}: no {loader} to put the script in place of')
    if '</script' in code:
        sys.exit(f'{script}: holds "</script", which would end it inside the page')
    text = text.replace(MARKER, base64.b64encode(packed).decode('ascii'))
    text = text.replace(loader, '<script>\n' + code + '\n</script>')
    with open(page + '.new', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(page + '.new', page)
    os.remove(wasm)
    os.remove(script)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3])
