#!/usr/bin/env python3
"""Bundles the fonts of the browser build: the faces fontconfig finds for each language here, subset
with fonttools (pyftsubset) to the characters of the locale files and of the game's own texts.

Usage: web_fonts.py SOURCE_ROOT OUT_DIR. Writes OUT_DIR/fonts.txt (the table the game reads: pattern,
weight, file, face index, synthetic bold), the subset faces and their licences.
"""
import glob
import os
import shutil
import subprocess
import sys

# The patterns the game's font lookup asks for, per language of the locale folders.
LOCALE_LANG = {"zh-hans": "zh-cn", "zh-hant": "zh-tw"}
ARABIC_PATTERN = "Noto Sans Arabic,sans-serif:lang=ar"
# Faces that also serve runs of other languages' texts: they get every character.
FALLBACK_LANGS = {"en", "ja", "ar"}
# Texts the players may type or that the engine draws itself.
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "…×•·–—‘’“”"


def pattern_for(lang):
    return ARABIC_PATTERN if lang == "ar" else "sans-serif:lang=" + lang


def fc_match(pattern, bold):
    full = pattern + (":weight=bold" if bold else "")
    out = subprocess.run(["fc-match", "-f", "%{file}\t%{index}\t%{weight}", full],
                         check=True, capture_output=True, text=True).stdout
    path, index, weight = out.split("\t")
    weight = int(weight.split()[0]) if weight.strip() else 80
    return path, int(index or 0), bold and weight < 180  # 180: fontconfig's demibold


def source_texts(root):
    chars = set()
    for folder in ("app", "engine", "games", "rewards", "services", "shell", "automation"):
        for path in glob.glob(os.path.join(root, folder, "**", "*.[ch]*"), recursive=True):
            with open(path, encoding="utf-8", errors="ignore") as f:
                chars.update(f.read())
    return chars


def main():
    root, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    common = set(EXTRA) | source_texts(root)
    by_lang = {}
    for path in sorted(glob.glob(os.path.join(root, "assets", "Locales", "*", "locale"))):
        folder = os.path.basename(os.path.dirname(path))
        with open(path, encoding="utf-8") as f:
            by_lang[LOCALE_LANG.get(folder, folder)] = set(f.read())
    every = set().union(common, *by_lang.values())

    faces = {}  # (file, index) -> characters
    rows = []
    for lang in sorted(set(by_lang) | FALLBACK_LANGS):
        wanted = every if lang in FALLBACK_LANGS else common | by_lang.get(lang, set())
        for bold in (False, True):
            path, index, synthetic = fc_match(pattern_for(lang), bold)
            faces.setdefault((path, index), set()).update(wanted)
            rows.append((pattern_for(lang), bold, (path, index), synthetic))

    names = {}
    for (path, index), chars in sorted(faces.items()):
        base = os.path.splitext(os.path.basename(path))[0]
        name = f"{base}-{index}.ttf" if path.endswith((".ttc", ".otc")) else f"{base}.ttf"
        names[(path, index)] = name
        text = "".join(sorted(c for c in chars if c.isprintable() or c == " "))
        subprocess.run(["pyftsubset", path, f"--font-number={index}", "--text=" + text,
                        "--layout-features=*", "--desubroutinize",
                        "--output-file=" + os.path.join(out, name)], check=True)
    with open(os.path.join(out, "fonts.txt"), "w", encoding="utf-8") as f:
        for pattern, bold, face, synthetic in rows:
            weight = "bold" if bold else "regular"
            f.write(f"{pattern}\t{weight}\t{names[face]}\t0\t{int(synthetic)}\n")

    # Each face goes with its package's licence text.
    for path in {p for p, _ in faces}:
        pkg = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True).stdout
        pkg = pkg.split(":")[0].strip()
        copyright_file = f"/usr/share/doc/{pkg}/copyright"
        if pkg and os.path.exists(copyright_file):
            shutil.copy(copyright_file, os.path.join(out, f"LICENSE-{pkg}.txt"))


if __name__ == "__main__":
    main()
