#!/usr/bin/env python3
"""Puts the page together as one file: the shell with its style, the page's
script and the program's script (the WebAssembly inside it) written in, and
a Content-Security-Policy that lets only these run: no other script, style,
connection, image or frame, and no eval (WebAssembly's compile aside)."""
import base64
import hashlib
import re
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main(shell_path, style_path, page_path, program_path, out_path):
    parts = {}
    for marker, path in (("STYLE", style_path), ("PAGE", page_path), ("PROGRAM", program_path)):
        with open(path, encoding="utf-8") as f:
            parts[marker] = f.read()
        if re.search(r"</(script|style)", parts[marker], re.IGNORECASE):
            sys.exit(f"{path} would end its element early")
    parts["POLICY"] = "; ".join([
        "default-src 'none'",
        f"script-src {digest(parts['PAGE'])} {digest(parts['PROGRAM'])} 'wasm-unsafe-eval'",
        f"style-src {digest(parts['STYLE'])}",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    with open(shell_path, encoding="utf-8") as f:
        shell = f.read()
    page = re.sub(r"@(STYLE|PAGE|PROGRAM|POLICY)@", lambda m: parts[m.group(1)], shell)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit("usage: make_page.py SHELL STYLE PAGE_SCRIPT PROGRAM_SCRIPT OUT")
    main(*sys.argv[1:])
