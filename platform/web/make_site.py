#!/usr/bin/env python3
"""The page as an installable site that starts offline (make web writes BUILD/site):

  make_site.py PAGE SITE ICON_SCRIPT

SITE/index.html is PAGE (zorb.html, the whole game in one file) with the web app manifest and
the service worker named in it; SITE/manifest.webmanifest, SITE/icon-192.png and icon-512.png
(drawn by packaging/icon/make_icon.py, the desktop's icon), and SITE/sw.js, which keeps them all
at the first visit. A static host serves the folder as it is.
"""
import hashlib
import json
import os
import subprocess
import sys

HEAD = ('<link rel="manifest" href="manifest.webmanifest">\n'
        '<link rel="icon" href="icon-192.png">\n'
        '<meta name="theme-color" content="#000000">\n')
# Only where the page is served: from disk it has no origin to keep a worker for.
REGISTER = ("<script>if ('serviceWorker' in navigator && location.protocol !== 'file:') "
            "navigator.serviceWorker.register('sw.js');</script>\n")
MANIFEST = {
    "name": "Zorbs Voyra",
    "short_name": "Zorbs Voyra",
    "description": "A text-mode platform game, as it played on its own machine",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "background_color": "#000000",
    "theme_color": "#000000",
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
    ],
}


def write(path, data):
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page, site, icon_script = sys.argv[1:]
    os.makedirs(site, exist_ok=True)
    html = open(page, encoding="utf-8").read()
    if "</head>" not in html or "</body>" not in html:
        sys.exit("make_site.py: %s has no head or body to name the manifest and the worker in" % page)
    html = html.replace("</head>", HEAD + "</head>", 1)
    at = html.rindex("</body>")
    html = html[:at] + REGISTER + html[at:]
    files = {"index.html": html.encode("utf-8"),
             "manifest.webmanifest": (json.dumps(MANIFEST, indent=2) + "\n").encode("utf-8")}
    for size in (192, 512):
        icon = os.path.join(site, "icon-%d.png" % size)
        subprocess.run([sys.executable, icon_script, "png", str(size), icon + ".new"], check=True)
        files[os.path.basename(icon)] = open(icon + ".new", "rb").read()
        os.remove(icon + ".new")
    version = hashlib.sha256(b"".join(files[name] for name in sorted(files))).hexdigest()[:16]
    worker = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "service_worker.js"), encoding="utf-8").read()
    files["sw.js"] = worker.replace("@CACHE_VERSION@", version).encode("utf-8")
    for name, data in files.items():
        write(os.path.join(site, name), data)


if __name__ == "__main__":
    main()
