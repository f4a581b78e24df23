#!/usr/bin/env python3
"""Writes the ball sort pictures: five ball themes of eleven colours, the bottles of every capacity,
their caps, the bonus badge, the level-done stars and the screen's button icons, under
assets/Images/ball/.

Every colour carries its own symbol in every theme, so no level asks the player to tell two colours
apart; `--check` prints how far apart the colours stay for normal vision and the common
colour-vision deficiencies (CIEDE2000 after simulating protanopia, deuteranopia and tritanopia at
full severity) and fails, writing nothing, when a pair comes closer than its floor.

    python3 tools/ball_art/make_ball_art.py [--check] [assets folder]
"""

import colorsys
import math
import os
import sys

# name, face colour, symbol. The faces were searched for the largest smallest CIEDE2000 distance
# over normal vision and the three simulated deficiencies, with each colour held to its own range
# of hue, lightness and chroma (a brown that is brown, a white without a tint, a yellow that is not
# lime). Every pair stays above MIN_DISTANCE in all four, and above MIN_DISTANCE_NORMAL for normal
# vision (see --check), so lightness differs wherever a deficiency folds two hues together.
COLORS = [
    ("red", 0xD0384E, "heart"),
    ("orange", 0xE98016, "triangle"),
    ("yellow", 0xFFEC3A, "star"),
    ("green", 0x1A9174, "plus"),
    ("sky", 0x56BBFB, "drop"),
    ("blue", 0x1054F5, "diamond"),
    ("pink", 0xEEADB8, "ring"),
    ("purple", 0x62337D, "moon"),
    ("white", 0xF7FAFF, "square"),
    ("black", 0x30323A, "bolt"),
    ("brown", 0x7C450E, "hexagon"),
]
MIN_DISTANCE = 15.0
MIN_DISTANCE_NORMAL = 20.0

INK_DARK = "#1E2340"
INK_LIGHT = "#FFFFFF"


# ---- colour helpers ----

def rgb(hex_value):
    return ((hex_value >> 16) & 255, (hex_value >> 8) & 255, hex_value & 255)


def hexstr(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(c, other, t):
    return tuple(a + (b - a) * t for a, b in zip(c, other))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def deeper(c, t):
    """A shade of the same colour: darker at the same saturation. Mixing a light, warm face with
    black turns it olive (a yellow's shadow must stay yellow), so lightness drops in HLS instead and
    yellows lean towards amber as they darken."""
    if max(c) - min(c) < 40:  # white, black and greys: plain darker
        return darker(c, t)
    h, l, s = colorsys.rgb_to_hls(*(v / 255.0 for v in c))
    if 0.11 < h < 0.2:
        h -= 0.035 * t / 0.3
    r, g, b = colorsys.hls_to_rgb(h, l * (1 - t), s)
    return (r * 255, g * 255, b * 255)


def to_linear(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def from_linear(v):
    v = max(0.0, min(1.0, v))
    return 255.0 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)


def luminance(c):
    r, g, b = (to_linear(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ink_for(c):
    """The symbol's colour: dark on light faces, white on the others."""
    return INK_DARK if luminance(c) > 0.45 else INK_LIGHT


# ---- symbols, drawn in a box of about 80 units centred on 0,0 (y down) ----

def star_points(points, outer, inner, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append("%.1f,%.1f" % (r * math.cos(a), r * math.sin(a)))
    return " ".join(pts)


def polygon_points(sides, r, turn=-90.0):
    pts = []
    for i in range(sides):
        a = math.radians(turn + i * 360.0 / sides)
        pts.append("%.1f,%.1f" % (r * math.cos(a), r * math.sin(a)))
    return " ".join(pts)


def symbol_shape(kind, fill):
    """The symbol as SVG elements filled with `fill`."""
    if kind == "heart":
        return ('<path d="M0,34 C-52,4 -44,-40 -18,-40 C-6,-40 0,-30 0,-22 C0,-30 6,-40 18,-40 '
                'C44,-40 52,4 0,34 Z" fill="%s"/>' % fill)
    if kind == "triangle":
        return ('<polygon points="0,-36 38,30 -38,30" fill="%s" stroke="%s" stroke-width="10" '
                'stroke-linejoin="round"/>' % (fill, fill))
    if kind == "star":
        return '<polygon points="%s" fill="%s"/>' % (star_points(5, 42, 18), fill)
    if kind == "plus":
        return ('<rect x="-12" y="-38" width="24" height="76" rx="8" fill="%s"/>'
                '<rect x="-38" y="-12" width="76" height="24" rx="8" fill="%s"/>' % (fill, fill))
    if kind == "drop":
        return ('<path d="M0,-42 C14,-20 30,-2 30,14 C30,31 16,40 0,40 C-16,40 -30,31 -30,14 '
                'C-30,-2 -14,-20 0,-42 Z" fill="%s"/>' % fill)
    if kind == "diamond":
        return ('<polygon points="0,-40 30,0 0,40 -30,0" fill="%s" stroke="%s" stroke-width="6" '
                'stroke-linejoin="round"/>' % (fill, fill))
    if kind == "ring":
        return '<circle cx="0" cy="0" r="25" fill="none" stroke="%s" stroke-width="15"/>' % fill
    if kind == "moon":
        # The crescent: an outer arc of radius 36 and an inner one of radius 30, meeting at the tips.
        return ('<path d="M12,-34 A36,36 0 1 0 12,34 A30,30 0 1 1 12,-34 Z" fill="%s" '
                'transform="rotate(-20)"/>' % fill)
    if kind == "square":
        return '<rect x="-29" y="-29" width="58" height="58" rx="9" fill="%s"/>' % fill
    if kind == "bolt":
        return ('<polygon points="10,-42 -26,6 -3,6 -12,42 26,-8 3,-8" fill="%s" stroke="%s" '
                'stroke-width="4" stroke-linejoin="round"/>' % (fill, fill))
    if kind == "hexagon":
        return '<polygon points="%s" fill="%s"/>' % (polygon_points(6, 34, 0), fill)
    raise ValueError(kind)


def symbol(kind, face, cx=64, cy=66, scale=0.6, ink=None):
    """The symbol over a ball: a soft contrasting edge under it so it reads on any shading."""
    ink = ink or ink_for(face)
    edge = INK_LIGHT if ink == INK_DARK else INK_DARK
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, scale)
    shade = ('<g %s opacity="0.28">%s</g>' %
             ('transform="translate(%g,%g) scale(%g)"' % (cx, cy + 2.5, scale * 1.08),
              symbol_shape(kind, edge)))
    return shade + '<g %s>%s</g>' % (t, symbol_shape(kind, ink))


# ---- the five themes ----

def svg(body, w=128, h=128, comment=""):
    note = "  <!-- %s -->\n" % comment if comment else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s  %s\n</svg>\n' % (w, h, w, h, note, body))


def theme_glossy(face, kind):
    """1: a shiny sphere."""
    return (
        '<defs><radialGradient id="g" cx="38%%" cy="32%%" r="72%%">'
        '<stop offset="0%%" stop-color="%s"/><stop offset="55%%" stop-color="%s"/>'
        '<stop offset="100%%" stop-color="%s"/></radialGradient></defs>'
        '<circle cx="64" cy="68" r="58" fill="%s" fill-opacity="0.35"/>'
        '<circle cx="64" cy="64" r="58" fill="url(#g)"/>'
        '<ellipse cx="44" cy="34" rx="20" ry="11" fill="#FFFFFF" fill-opacity="0.6" '
        'transform="rotate(-32 44 34)"/>' % (hexstr(lighter(face, 0.45)), hexstr(face),
                                              hexstr(deeper(face, 0.3)), hexstr(deeper(face, 0.6)))
        + symbol(kind, face, 64, 68, 0.7))


def theme_flat(face, kind):
    """2: a flat disc with a bold rim."""
    return ('<circle cx="64" cy="64" r="59" fill="%s"/>'
            '<circle cx="64" cy="64" r="47" fill="%s"/>'
            '<path d="M26,40 A44,44 0 0 1 52,22" stroke="#FFFFFF" stroke-opacity="0.55" '
            'stroke-width="7" fill="none" stroke-linecap="round"/>' %
            (hexstr(deeper(face, 0.28)), hexstr(face)) + symbol(kind, face, 64, 66, 0.68))


def theme_candy(face, kind):
    """3: a peppermint sweet: lighter wedges turning round a disc that holds the symbol."""
    wedges = []
    for i in range(8):
        a0 = math.radians(i * 45 - 10)
        a1 = math.radians(i * 45 + 12)
        p0 = (64 + 58 * math.cos(a0), 64 + 58 * math.sin(a0))
        p1 = (64 + 58 * math.cos(a1), 64 + 58 * math.sin(a1))
        wedges.append('<path d="M64,64 L%.1f,%.1f A58,58 0 0 1 %.1f,%.1f Z" fill="%s"/>' %
                      (p0[0], p0[1], p1[0], p1[1], hexstr(lighter(face, 0.42))))
    # The middle is always a clean white disc: a dark one made from a light face turns muddy. The
    # symbol takes the face's colour where that reads on white, else the dark ink.
    light = luminance(face) >= 0.45
    disc_ink = INK_DARK if light else hexstr(deeper(face, 0.15))
    disc_rim = hexstr(deeper(face, 0.25)) if not light or luminance(face) < 0.8 else "#C9D2E3"
    return ('<circle cx="64" cy="67" r="58" fill="%s" fill-opacity="0.4"/>'
            '<circle cx="64" cy="64" r="58" fill="%s"/>' % (hexstr(deeper(face, 0.55)), hexstr(face))
            + "".join(wedges) +
            '<circle cx="64" cy="64" r="58" fill="none" stroke="%s" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="37" fill="#FFFFFF" stroke="%s" stroke-width="3"/>' %
            (hexstr(deeper(face, 0.25)), disc_rim)
            + '<g transform="translate(64,65) scale(0.58)">%s</g>' % symbol_shape(kind, disc_ink))


def theme_gem(face, kind):
    """4: a cut gem, an octagon of facets."""
    c = (64, 64)
    outer = [(c[0] + 60 * math.cos(math.radians(22.5 + 45 * i)),
              c[1] + 60 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    inner = [(c[0] + 36 * math.cos(math.radians(22.5 + 45 * i)),
              c[1] + 36 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    parts = ['<polygon points="%s" fill="%s"/>' %
             (" ".join("%.1f,%.1f" % p for p in outer), hexstr(deeper(face, 0.3)))]
    # Facets lit from the upper left: lighter towards the top.
    for i in range(8):
        j = (i + 1) % 8
        mid = math.radians(22.5 + 45 * i + 22.5)
        light = -math.sin(mid) * 0.5 - math.cos(mid) * 0.25
        shade = lighter(face, 0.35 * light) if light > 0 else deeper(face, -0.3 * light)
        parts.append('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' %
                     (outer[i] + outer[j] + inner[j] + inner[i] + (hexstr(shade),)))
    parts.append('<polygon points="%s" fill="%s"/>' %
                 (" ".join("%.1f,%.1f" % p for p in inner), hexstr(face)))
    parts.append('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#FFFFFF" '
                 'fill-opacity="0.5"/>' % (outer[5] + outer[6] + inner[5]))
    return "".join(parts) + symbol(kind, face, 64, 65, 0.62)


def theme_marble(face, kind):
    """5: a glass marble with a swirl inside."""
    return ('<defs><radialGradient id="m" cx="50%%" cy="45%%" r="60%%">'
            '<stop offset="0%%" stop-color="%s"/><stop offset="100%%" stop-color="%s"/>'
            '</radialGradient></defs>'
            '<circle cx="64" cy="67" r="58" fill="%s" fill-opacity="0.35"/>'
            '<circle cx="64" cy="64" r="58" fill="url(#m)"/>'
            '<path d="M18,78 C30,40 60,100 80,60 C92,36 110,52 112,58" stroke="%s" '
            'stroke-width="12" stroke-opacity="0.55" fill="none" stroke-linecap="round"/>'
            '<circle cx="64" cy="64" r="55" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" '
            'stroke-width="5"/>'
            '<circle cx="42" cy="36" r="11" fill="#FFFFFF" fill-opacity="0.75"/>'
            '<circle cx="86" cy="94" r="6" fill="#FFFFFF" fill-opacity="0.3"/>' %
            (hexstr(lighter(face, 0.25)), hexstr(deeper(face, 0.2)), hexstr(deeper(face, 0.6)),
             hexstr(lighter(face, 0.5))) + symbol(kind, face, 64, 66, 0.68))


THEMES = [("glossy", theme_glossy), ("flat", theme_flat), ("candy", theme_candy),
          ("gem", theme_gem), ("marble", theme_marble)]


# ---- bottles (the body for a capacity is 150 wide and 540 + 120 (capacity - 4) high) ----

def bottle_height(capacity):
    return 540 + 120 * (capacity - 4)


def bottle_back(capacity):
    h = bottle_height(capacity)
    return svg('<path d="M10,20 H140 V%d A65,65 0 0 1 10,%d Z" fill="#0B1A4A" fill-opacity="0.32"/>'
               '<path d="M20,30 H130 V%d A55,55 0 0 1 20,%d Z" fill="#FFFFFF" fill-opacity="0.08"/>'
               % (h - 70, h - 70, h - 70, h - 70), 150, h,
               "bottle for %d balls: the glass behind the balls" % capacity)


def bottle_front(capacity):
    h = bottle_height(capacity)
    return svg('<path d="M10,20 V%d A65,65 0 0 0 140,%d V20" fill="none" stroke="#FFFFFF" '
               'stroke-opacity="0.9" stroke-width="6"/>'
               '<rect x="24" y="44" width="13" height="%d" rx="6.5" fill="#FFFFFF" '
               'fill-opacity="0.42"/>'
               '<rect x="116" y="60" width="7" height="%d" rx="3.5" fill="#FFFFFF" '
               'fill-opacity="0.25"/>'
               '<rect x="0" y="4" width="150" height="22" rx="11" fill="#FFFFFF" '
               'fill-opacity="0.92"/>'
               '<rect x="6" y="20" width="138" height="6" rx="3" fill="#9FB4D8" fill-opacity="0.8"/>'
               % (h - 70, h - 70, h - 150, h - 190), 150, h,
               "bottle for %d balls: rim, lip and highlights over the balls" % capacity)


def cap():
    return svg('<rect x="6" y="14" width="158" height="46" rx="16" fill="#B0560F"/>'
               '<rect x="6" y="8" width="158" height="46" rx="16" fill="#FFB42E"/>'
               '<rect x="18" y="14" width="134" height="12" rx="6" fill="#FFE08A"/>'
               '<rect x="40" y="34" width="10" height="14" rx="5" fill="#D97E12"/>'
               '<rect x="80" y="34" width="10" height="14" rx="5" fill="#D97E12"/>'
               '<rect x="120" y="34" width="10" height="14" rx="5" fill="#D97E12"/>',
               170, 64, "the cap of a finished bottle")


def cap_line():
    return svg('<rect x="2" y="2" width="156" height="10" rx="5" fill="#FFFFFF" '
               'fill-opacity="0.85"/>', 160, 14, "the seal line across a cap")


# ---- icons (white glyphs with a soft shade, as the kit's icons) ----

def icon(body, comment):
    shade = body.replace('fill="#FFFFFF"', 'fill="#000000" fill-opacity="0.18"').replace(
        'stroke="#FFFFFF"', 'stroke="#000000" stroke-opacity="0.18"')
    return svg('<g transform="translate(0,5)">%s</g>%s' % (shade, body), comment=comment)


def undo_icon():
    return icon('<path d="M40 58 H82 A24 24 0 0 1 82 106 H54" stroke="#FFFFFF" stroke-width="16" '
                'fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
                '<polygon points="18,58 50,30 50,86" fill="#FFFFFF" stroke="#FFFFFF" '
                'stroke-width="8" stroke-linejoin="round"/>', "undo: an arrow turning back")


def add_bottle_icon():
    return icon('<path d="M30 16 V92 A22 22 0 0 0 74 92 V16" stroke="#FFFFFF" stroke-width="11" '
                'fill="none" stroke-linecap="round"/>'
                '<rect x="22" y="10" width="60" height="12" rx="6" fill="#FFFFFF"/>'
                '<rect x="91" y="56" width="14" height="50" rx="7" fill="#FFFFFF"/>'
                '<rect x="73" y="74" width="50" height="14" rx="7" fill="#FFFFFF"/>',
                "add a bottle: a tube and a plus")


def skip_icon():
    return icon('<polygon points="20,28 62,64 20,100" fill="#FFFFFF" stroke="#FFFFFF" '
                'stroke-width="10" stroke-linejoin="round"/>'
                '<polygon points="62,28 104,64 62,100" fill="#FFFFFF" stroke="#FFFFFF" '
                'stroke-width="10" stroke-linejoin="round"/>'
                '<rect x="106" y="24" width="12" height="80" rx="6" fill="#FFFFFF"/>',
                "skip the level: two arrows and a bar")


def share_icon():
    return icon('<path d="M40 64 L88 34 M40 64 L88 94" stroke="#FFFFFF" stroke-width="11" '
                'stroke-linecap="round"/>'
                '<circle cx="36" cy="64" r="18" fill="#FFFFFF"/>'
                '<circle cx="92" cy="32" r="18" fill="#FFFFFF"/>'
                '<circle cx="92" cy="96" r="18" fill="#FFFFFF"/>', "share: three joined dots")


def next_icon():
    return icon('<path d="M24 64 H92" stroke="#FFFFFF" stroke-width="18" stroke-linecap="round"/>'
                '<polygon points="70,30 108,64 70,98" fill="#FFFFFF" stroke="#FFFFFF" '
                'stroke-width="10" stroke-linejoin="round"/>', "next: an arrow to the right")


def hint_icon():
    return icon('<path d="M64 14 A34 34 0 0 1 86 74 C80 80 78 86 78 92 H50 C50 86 48 80 42 74 '
                'A34 34 0 0 1 64 14 Z" fill="#FFFFFF"/>'
                '<rect x="48" y="98" width="32" height="10" rx="5" fill="#FFFFFF"/>'
                '<rect x="54" y="112" width="20" height="8" rx="4" fill="#FFFFFF"/>',
                "hint: a light bulb")


def star(fill, rim, comment):
    return svg('<polygon points="%s" fill="#000000" fill-opacity="0.2" transform="translate(64,70)"/>'
               '<polygon points="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round" '
               'transform="translate(64,64)"/>' % (star_points(5, 56, 24), star_points(5, 54, 23),
                                                    fill, rim), comment=comment)


def star_full():
    return star("#FFD045", "#F29A0B", "a star earned on the level-done panel")


def star_empty():
    return star("#5B6C9A", "#44527A", "a star not earned on the level-done panel")


def bonus_badge():
    return svg('<circle cx="64" cy="68" r="56" fill="#B0560F"/>'
               '<circle cx="64" cy="62" r="56" fill="#FFB42E"/>'
               '<circle cx="64" cy="62" r="44" fill="#FFD45C"/>'
               '<polygon points="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" '
               'stroke-linejoin="round" transform="translate(64,64)"/>'
               % star_points(5, 34, 15), comment="bonus level: a gold medal with a star")


# ---- the check ----

MACHADO = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def simulate(c, matrix):
    lin = [to_linear(v) for v in c]
    return tuple(from_linear(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def lab(c):
    r, g, b = (to_linear(v) for v in c)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def ciede2000(a, b):
    l1, a1, b1 = a
    l2, a2, b2 = b
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dl, dc = l2 - l1, c2p - c1p
    dh = h2p - h1p
    if c1p * c2p == 0:
        dh = 0
    elif dh > 180:
        dh -= 360
    elif dh < -180:
        dh += 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lm, cmp_ = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm)) +
         0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc = 1 + 0.045 * cmp_
    sh = 1 + 0.015 * cmp_ * t
    rt = (-2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7)) *
          math.sin(math.radians(60 * math.exp(-((hm - 275) / 25) ** 2))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 +
                     rt * (dc / sc) * (dhh / sh))


def check():
    """Prints the closest pair for each vision; true when every pair clears its floor."""
    passed = True
    for vision, matrix in [("normal", None)] + list(MACHADO.items()):
        seen = [rgb(c) if matrix is None else simulate(rgb(c), matrix) for _, c, _ in COLORS]
        worst = (100.0, "")
        for i in range(len(COLORS)):
            for j in range(i + 1, len(COLORS)):
                d = ciede2000(lab(seen[i]), lab(seen[j]))
                if d < worst[0]:
                    worst = (d, "%s/%s" % (COLORS[i][0], COLORS[j][0]))
        floor = MIN_DISTANCE_NORMAL if matrix is None else MIN_DISTANCE
        ok = worst[0] >= floor
        passed = passed and ok
        print("%-13s closest pair %-14s CIEDE2000 %.1f (floor %.0f)%s" %
              (vision, worst[1], worst[0], floor, "" if ok else "  TOO CLOSE"))
    return passed


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main(argv):
    args = [a for a in argv if a != "--check"]
    if "--check" in argv and not check():
        sys.exit(1)
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(root, "Images", "ball")
    for t, (theme_name, draw) in enumerate(THEMES, start=1):
        for c, (name, face, kind) in enumerate(COLORS, start=1):
            write(os.path.join(out, "theme", str(t), "%d.svg" % c),
                  svg(draw(rgb(face), kind), comment="theme %d (%s), colour %d (%s, %s)" %
                      (t, theme_name, c, name, kind)))
    for capacity in range(1, 9):
        write(os.path.join(out, "bottle", "%d.svg" % capacity), bottle_back(capacity))
        write(os.path.join(out, "bottle_front", "%d.svg" % capacity), bottle_front(capacity))
    write(os.path.join(out, "cap.svg"), cap())
    write(os.path.join(out, "cap_line.svg"), cap_line())
    write(os.path.join(out, "bonus.svg"), bonus_badge())
    write(os.path.join(out, "undo.svg"), undo_icon())
    write(os.path.join(out, "add_bottle.svg"), add_bottle_icon())
    write(os.path.join(out, "skip.svg"), skip_icon())
    write(os.path.join(out, "share.svg"), share_icon())
    write(os.path.join(out, "next.svg"), next_icon())
    write(os.path.join(out, "hint.svg"), hint_icon())
    write(os.path.join(out, "star_full.svg"), star_full())
    write(os.path.join(out, "star_empty.svg"), star_empty())


if __name__ == "__main__":
    main(sys.argv[1:])
