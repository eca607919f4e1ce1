#!/usr/bin/env python3
"""Draws every image the program shows and writes them to resources/images/.

The pictures are made from scratch with ImageMagick's `convert` (Debian package
imagemagick); nothing is taken from elsewhere. The results are committed, so the
build never runs this script: run it again only to change a picture.

    python3 resources/tools/make_images.py [output-dir]

Noise is seeded and time stamps are stripped, so a rerun gives the same files.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "images"))
TMP = tempfile.mkdtemp(prefix="mp-images-")

# Colours of the program's own windows, so edges and backgrounds blend in.
BANNER = "rgb(12,154,204)"      # title banner the logo sits on
PAGE = "rgb(215,238,254)"       # window background behind lamps and faces
FONT_BOLD = "Liberation-Sans-Bold"
FONT = "Liberation-Sans"

# Output options that keep reruns byte-identical.
STABLE = ["-strip", "-define", "png:exclude-chunks=date,time"]


def im(*args):
    """Runs convert with the given arguments (lists are flattened)."""
    cmd = ["convert"]
    for a in args:
        cmd.extend(a if isinstance(a, list) else [str(a)])
    subprocess.run(cmd, check=True)


def tmp(name):
    return os.path.join(TMP, name)


def out(name):
    return os.path.join(OUT, name)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def polyline(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def wave(x0, x1, y, amp, period, phase=0.0, step=6):
    """Points of a sine line from x0 to x1 around height y."""
    pts = []
    x = x0
    while x <= x1 + step:
        pts.append((x, y + amp * math.sin((x / period) * 2 * math.pi + phase)))
        x += step
    return pts


class Mvg:
    """Collects ImageMagick drawing primitives for one scene."""

    def __init__(self):
        # Round joins: mitred joins of thick polylines draw stray spikes in IM 6.9.
        self.lines = ["stroke none", "fill none", "stroke-antialias 1", "stroke-linejoin round", "stroke-linecap round"]

    def add(self, *prims):
        self.lines.extend(prims)
        return self

    # Opacity always travels inside the colour: IM 6.9 lets fill-opacity and
    # stroke-opacity leak into a later "none", turning it into a visible black.
    def fill(self, colour, opacity=1.0):
        self.lines.append("fill %s" % rgba(colour, opacity))
        return self

    def stroke(self, colour, width=1.0, opacity=1.0):
        if colour is None:
            self.lines.append("stroke none")
        else:
            self.lines += ["stroke %s" % rgba(colour, opacity), "stroke-width %s" % fmt(width)]
        return self

    def rect(self, x0, y0, x1, y1, colour=None, opacity=1.0):
        if colour is not None:
            self.fill(colour, opacity)
        return self.add("rectangle %s,%s %s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)))

    def rrect(self, x0, y0, x1, y1, r, colour=None, opacity=1.0):
        if colour is not None:
            self.fill(colour, opacity)
        return self.add("roundrectangle %s,%s %s,%s %s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt(r), fmt(r)))

    def ellipse(self, cx, cy, rx, ry, colour=None, opacity=1.0, a0=0, a1=360):
        if colour is not None:
            self.fill(colour, opacity)
        return self.add("ellipse %s,%s %s,%s %d,%d" % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), a0, a1))

    def poly(self, pts, colour=None, opacity=1.0):
        if colour is not None:
            self.fill(colour, opacity)
        return self.add("polygon " + polyline(pts))

    def line(self, pts, colour, width=1.0, opacity=1.0):
        self.stroke(colour, width, opacity).add("fill none")
        self.add("polyline " + polyline(pts))
        return self.stroke(None)

    def path(self, d, colour, width, opacity=1.0):
        self.stroke(colour, width, opacity).add("fill none")
        self.add("path '%s'" % d)
        return self.stroke(None)

    def cylinder(self, x0, y0, x1, y1, colour, light=0.3):
        """A vertical cylinder lit from the left: one strip per pixel column."""
        w = max(1, int(round(x1 - x0)))
        for i in range(w):
            t = (i + 0.5) / w
            k = 0.55 + 0.75 * math.exp(-((t - light) ** 2) / 0.045) * 0.6 + 0.25 * math.sin(t * math.pi)
            self.rect(x0 + i, y0, x0 + i + 1, y1, shade(colour, k))
        return self

    def text(self):
        # Passed inline: the usual ImageMagick policy forbids reading "@file".
        return "\n".join(self.lines)


def rgb(c):
    return "rgb(%d,%d,%d)" % tuple(max(0, min(255, int(round(v)))) for v in c)


def rgba(c, a):
    r, g, b = (max(0, min(255, int(round(v)))) for v in c)
    return "rgba(%d,%d,%d,%s)" % (r, g, b, fmt(a))


def shade(c, k):
    return tuple(max(0, min(255, v * k)) for v in c)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def photo_finish(src, dst, seed, quality=82):
    """Gives a drawn scene the look of a photograph: slight softness, a gentle
    vignette, sensor noise and JPEG compression."""
    w, h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", src],
                                           check=True, capture_output=True, text=True).stdout.split()]
    im(src, "-blur", "0x0.6",
       "(", "-size", "%dx%d" % (w, h),
       "-define", "gradient:radii=%d,%d" % (w * 0.78, h * 0.85),
       "radial-gradient:white-gray(72%)", ")",
       "-compose", "Multiply", "-composite", "-compose", "Over",
       "-seed", seed, "-attenuate", "0.3", "+noise", "Gaussian",
       STABLE, "-sampling-factor", "4:2:0", "-quality", quality, dst)


# --------------------------------------------------------------------------
# Buttons: stretched whole as a border image over buttons from 91x41 to
# 200x60, so the corners are kept small and the gradient runs top to bottom.

def button(dst, top, bottom, border, gloss, pressed=False):
    w, h, r = 200, 60, 12
    body = tmp("btn_body.png")
    im("-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom), body)
    mask = tmp("btn_mask.png")
    im("-size", "%dx%d" % (w, h), "xc:black", "-fill", "white",
       "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (w - 1, h - 1, r, r), mask)
    layers = [body]
    if pressed:
        # Inner shadow along the top edge: the face looks pushed in.
        layers += ["(", "-size", "%dx%d" % (w, h), "xc:none", "-fill", "rgba(0,40,80,0.35)",
                   "-draw", "roundrectangle 2,2 %d,14 %d,%d" % (w - 3, r - 2, r - 2),
                   "-blur", "0x3", ")", "-composite"]
    else:
        # Glassy highlight on the upper half.
        layers += ["(", "-size", "%dx%d" % (w, h), "xc:none", "-fill", gloss,
                   "-draw", "roundrectangle 4,3 %d,%d %d,%d" % (w - 5, h // 2 - 1, r - 3, r - 3),
                   "-blur", "0x1", ")", "-composite"]
    im(layers,
       mask, "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-compose", "Over",
       "-fill", "none", "-stroke", border, "-strokewidth", "2",
       "-draw", "roundrectangle 1,1 %d,%d %d,%d" % (w - 2, h - 2, r - 1, r - 1),
       "-stroke", "rgba(255,255,255,0.55)", "-strokewidth", "1",
       "-draw", "roundrectangle 3,3 %d,%d %d,%d" % (w - 4, h - 4, r - 3, r - 3),
       STABLE, "PNG32:" + dst)


def make_buttons():
    button(out("anniu1.png"), "#e6f5ff", "#6db7ea", "#2b76b0", "rgba(255,255,255,0.45)")
    button(out("anniu2.png"), "#5d9fd3", "#9dd0f2", "#1d5688", None, pressed=True)
    button(out("anniu3.png"), "#e4fbd6", "#62c24c", "#2f8a2a", "rgba(255,255,255,0.45)")


# --------------------------------------------------------------------------
# Status lamps: a glass dome in a metal bezel, drawn at 4x and reduced.

def lamp(dst, light, mid, dark):
    s = 140
    c = s // 2
    dome = tmp("lamp_dome.png")
    im("-size", "%dx%d" % (s, s),
       "-define", "gradient:center=%d,%d" % (c - 14, c - 16),
       "-define", "gradient:radii=%d,%d" % (s * 0.62, s * 0.62),
       "radial-gradient:%s-%s" % (light, dark), dome)
    im("-size", "%dx%d" % (s, s), "xc:none",
       # metal bezel
       "(", "-size", "%dx%d" % (s, s), "gradient:#f2f2f2-#5a5a5a",
       "(", "-size", "%dx%d" % (s, s), "xc:black", "-fill", "white",
       "-draw", "circle %d,%d %d,%d" % (c, c, c, 2), ")",
       "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")",
       "-compose", "Over", "-composite",
       # coloured dome inside the bezel
       "(", dome, "(", "-size", "%dx%d" % (s, s), "xc:black", "-fill", "white",
       "-draw", "circle %d,%d %d,%d" % (c, c, c, 14), ")",
       "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")",
       "-compose", "Over", "-composite",
       # soft glow ring and a shine
       "-fill", "none", "-stroke", mid, "-strokewidth", "3",
       "-draw", "circle %d,%d %d,%d" % (c, c, c, 15),
       "-stroke", "none",
       "(", "-size", "%dx%d" % (s, s), "xc:none", "-fill", "rgba(255,255,255,0.75)",
       "-draw", "ellipse %d,%d 30,18 0,360" % (c - 12, c - 26), "-blur", "0x5", ")",
       "-composite",
       "-filter", "Lanczos", "-resize", "35x35", STABLE, "PNG32:" + dst)


def make_lamps():
    lamp(out("hongdeng.png"), "#ffb3a8", "#ff3b2b", "#8a0000")
    lamp(out("lvdeng.png"), "#c8ffb8", "#35d62a", "#0b6a06")


# --------------------------------------------------------------------------
# QR code of the maker's web address, encoded here (version 3, level M,
# byte mode, 29x29 modules) so it really scans.

QR_TEXT = "https://velmora-instruments.example"


def gf_tables():
    exp = [0] * 512
    log = [0] * 256
    x = 1
    for i in range(255):
        exp[i] = x
        log[x] = i
        x <<= 1
        if x & 0x100:
            x ^= 0x11D
    for i in range(255, 512):
        exp[i] = exp[i - 255]
    return exp, log


def rs_remainder(data, degree):
    exp, log = gf_tables()

    def mul(a, b):
        return 0 if a == 0 or b == 0 else exp[log[a] + log[b]]

    gen = [1]
    for i in range(degree):
        nxt = [0] * (len(gen) + 1)
        for j, g in enumerate(gen):
            nxt[j] ^= g
            nxt[j + 1] ^= mul(g, exp[i])
        gen = nxt
    rem = [0] * degree
    for d in data:
        factor = d ^ rem[0]
        rem = rem[1:] + [0]
        for j in range(degree):
            rem[j] ^= mul(gen[j + 1], factor)
    return rem


def qr_matrix(text):
    size, data_words, ec_words, mask = 29, 44, 26, 0
    payload = text.encode("ascii")
    assert len(payload) <= data_words - 2
    bits = "0100" + format(len(payload), "08b") + "".join(format(b, "08b") for b in payload)
    bits += "0" * min(4, data_words * 8 - len(bits))
    bits += "0" * (-len(bits) % 8)
    words = [int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)]
    pad = [0xEC, 0x11]
    while len(words) < data_words:
        words.append(pad[(len(words) - len(bits) // 8) % 2])
    words += rs_remainder(words, ec_words)

    m = [[False] * size for _ in range(size)]
    fn = [[False] * size for _ in range(size)]

    def put(x, y, dark):
        m[y][x] = dark
        fn[y][x] = True

    for i in range(size):
        put(6, i, i % 2 == 0)
        put(i, 6, i % 2 == 0)
    for cx, cy in ((3, 3), (size - 4, 3), (3, size - 4)):
        for dy in range(-4, 5):
            for dx in range(-4, 5):
                x, y = cx + dx, cy + dy
                if 0 <= x < size and 0 <= y < size:
                    d = max(abs(dx), abs(dy))
                    put(x, y, d not in (2, 4))
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            put(22 + dx, 22 + dy, max(abs(dx), abs(dy)) != 1)

    fmt_data = (0 << 3) | mask          # level M has format bits 00
    rem = fmt_data
    for _ in range(10):
        rem = (rem << 1) ^ ((rem >> 9) * 0x537)
    fbits = ((fmt_data << 10) | rem) ^ 0x5412

    def bit(i):
        return (fbits >> i) & 1 == 1

    for i in range(6):
        put(8, i, bit(i))
    put(8, 7, bit(6))
    put(8, 8, bit(7))
    put(7, 8, bit(8))
    for i in range(9, 15):
        put(14 - i, 8, bit(i))
    for i in range(8):
        put(size - 1 - i, 8, bit(i))
    for i in range(8, 15):
        put(8, size - 15 + i, bit(i))
    put(8, size - 8, True)

    i = 0
    right = size - 1
    while right >= 1:
        if right == 6:
            right = 5
        for vert in range(size):
            for j in range(2):
                x = right - j
                upward = ((right + 1) & 2) == 0
                y = size - 1 - vert if upward else vert
                if not fn[y][x] and i < len(words) * 8:
                    m[y][x] = (words[i >> 3] >> (7 - (i & 7))) & 1 == 1
                    i += 1
        right -= 2
    for y in range(size):
        for x in range(size):
            if not fn[y][x] and (x + y) % 2 == 0:
                m[y][x] = not m[y][x]
    return m


def make_qr():
    m = qr_matrix(QR_TEXT)
    quiet = 4
    n = len(m) + 2 * quiet
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            mx, my = x - quiet, y - quiet
            dark = 0 <= mx < len(m) and 0 <= my < len(m) and m[my][mx]
            row.append("1" if dark else "0")
        rows.append(" ".join(row))
    pbm = tmp("qr.pbm")
    with open(pbm, "w") as f:
        f.write("P1\n%d %d\n%s\n" % (n, n, "\n".join(rows)))
    # Navy modules on white, 6 pixels each, scaled without blurring.
    im(pbm, "-scale", "600%", "+level-colors", "#0d2b4a,white",
       "-colors", "2", STABLE, "PNG8:" + out("erweima.png"))


# --------------------------------------------------------------------------
# Maker photographs, 480x360: scenes drawn with shapes, finished to look shot.

PW, PH = 480, 360


def bench(m, top_y, front_y, top_colour, front_colour, cabinet_colour):
    """A lab bench seen slightly from above: worktop, front edge, cabinets."""
    m.poly([(0, top_y + 8), (PW, top_y), (PW, front_y - 10), (0, front_y)], top_colour)
    m.poly([(0, top_y + 8), (PW, top_y), (PW, top_y + 4), (0, top_y + 12)], shade(top_colour, 1.25), 0.6)
    m.poly([(0, front_y), (PW, front_y - 10), (PW, front_y + 8), (0, front_y + 18)], front_colour)
    m.poly([(0, front_y + 18), (PW, front_y + 8), (PW, PH), (0, PH)], cabinet_colour)
    for x in (0, 160, 320):
        m.rect(x + 6, front_y + 26, x + 154, PH + 5, shade(cabinet_colour, 1.06))
        m.rect(x + 70, front_y + 40, x + 90, front_y + 45, (120, 126, 130))


def beaker(m, x0, y0, x1, y1, liquid, level):
    """A glass beaker with liquid up to `level` (0..1 of its height)."""
    ly = y1 - (y1 - y0) * level
    m.rect(x0, ly, x1, y1, liquid, 0.75)
    m.ellipse((x0 + x1) / 2, ly, (x1 - x0) / 2, 3, shade(liquid, 1.25), 0.8)
    m.rect(x0, y0, x1, y1, (225, 240, 250), 0.18)
    m.rect(x0 + 3, y0 + 4, x0 + 7, y1 - 4, (255, 255, 255), 0.55)
    m.stroke((240, 248, 255), 1.2, 0.8).add("fill none")
    m.add("polyline %s" % polyline([(x0, y0), (x0, y1 - 3), (x0 + 3, y1), (x1 - 3, y1), (x1, y1 - 3), (x1, y0)]))
    m.stroke(None)
    m.ellipse((x0 + x1) / 2, y0, (x1 - x0) / 2, 2.5, (245, 250, 255), 0.5)


def probe(m, cx, top, bottom, width, cap=(31, 111, 181)):
    """The multi-parameter probe: dark body, blue head, slotted sensor guard."""
    x0, x1 = cx - width / 2, cx + width / 2
    guard = bottom - width * 1.3
    m.cylinder(x0, top + width * 1.2, x1, guard, (58, 63, 68))
    m.cylinder(x0 - 1, top, x1 + 1, top + width * 1.2, cap)
    m.ellipse(cx, top, width / 2 + 1, 2.5, shade(cap, 1.3))
    m.cylinder(x0 + 1, guard, x1 - 1, bottom, (150, 158, 164))
    for k in range(3):
        yy = guard + 4 + k * (bottom - guard - 6) / 3
        m.rect(x0 + 3, yy, x1 - 3, yy + (bottom - guard) / 6, (40, 44, 48), 0.8)
    m.rect(x0, guard - 2, x1, guard + 1, (30, 32, 35))


def scene_lab_bench(dst):
    base = tmp("s1.png")
    im("-size", "%dx%d" % (PW, PH), "gradient:#eef1ef-#c9d2d0", base)
    m = Mvg()
    # tiled wall
    for x in range(0, PW, 40):
        m.line([(x, 0), (x, 214)], (255, 255, 255), 1, 0.35)
    for y in range(0, 214, 40):
        m.line([(0, y), (PW, y)], (255, 255, 255), 1, 0.35)
    # wall shelf with reagent bottles
    m.rect(20, 92, 250, 100, (150, 118, 82))
    m.rect(20, 100, 250, 104, (110, 86, 60))
    for x, h, c in ((32, 44, (120, 72, 32)), (62, 36, (240, 240, 236)), (88, 50, (120, 72, 32)),
                    (120, 30, (230, 236, 240)), (146, 40, (70, 110, 160)), (176, 34, (240, 240, 236)),
                    (204, 46, (120, 72, 32))):
        m.cylinder(x, 92 - h, x + 22, 92, c)
        m.rect(x + 6, 92 - h - 8, x + 16, 92 - h, (40, 40, 44))
        m.rect(x + 3, 92 - h * 0.7, x + 19, 92 - h * 0.35, (250, 250, 245), 0.85)
    # power sockets on the wall
    m.rrect(380, 150, 420, 176, 3, (245, 246, 244))
    m.rect(392, 158, 395, 168, (90, 90, 90)).rect(405, 158, 408, 168, (90, 90, 90))
    bench(m, 214, 300, (60, 74, 80), (92, 104, 110), (184, 192, 196))
    # a shadow under the beaker and meter
    m.ellipse(268, 268, 46, 7, (20, 28, 30), 0.35)
    m.ellipse(395, 272, 52, 8, (20, 28, 30), 0.35)
    # probe cable sweeping out of the frame
    m.path("M 266,36 C 270,8 330,-6 360,4 S 420,30 470,-10", (30, 30, 32), 5)
    probe(m, 266, 36, 248, 24)
    beaker(m, 228, 160, 306, 266, (90, 160, 215), 0.62)
    # hand-held meter lying on the bench
    m.add("push graphic-context", "translate 395,252", "rotate -8")
    m.rrect(-50, -24, 50, 18, 8, (232, 234, 230))
    m.rrect(-42, -18, 18, 8, 3, (54, 70, 62))
    m.rect(-38, -14, 14, 4, (130, 168, 140), 0.9)
    for k in range(3):
        m.ellipse(32, -14 + k * 11, 5, 3.5, (70, 120, 190))
    m.add("pop graphic-context")
    m.path("M 436,250 C 470,262 460,290 480,292", (30, 30, 32), 3)
    # notebook
    m.poly([(40, 236), (150, 230), (162, 276), (46, 284)], (246, 246, 240))
    for k in range(6):
        m.line([(52, 246 + k * 6), (150, 240 + k * 6)], (150, 170, 200), 1, 0.7)
    m.line([(160, 228), (130, 284)], (30, 40, 120), 2.5)
    # window light falling from the left
    m.poly([(0, 0), (140, 0), (40, 360), (0, 360)], (255, 255, 240), 0.10)
    im(base, "-draw", m.text(), tmp("s1d.png"))
    photo_finish(tmp("s1d.png"), dst, 11)


def bumpy(x0, x1, y, amps, step=4):
    """Top edge of a tree line or hills: a sum of sines at height y."""
    pts = []
    x = x0
    while x <= x1 + step:
        pts.append((x, y + sum(a * math.sin(x / p + ph) for a, p, ph in amps)))
        x += step
    return pts


def clouds(w, h, blobs, dst):
    m = Mvg()
    for cx, cy, rx, ry in blobs:
        m.ellipse(cx, cy, rx, ry, (255, 255, 255), 0.85)
    im("-size", "%dx%d" % (w, h), "xc:none", "-draw", m.text(), "-blur", "0x7", dst)


def scene_river_station(dst):
    base = tmp("s2.png")
    im("-size", "%dx170" % PW, "gradient:#7fb9e6-#e4f2fb",
       "(", "-size", "%dx190" % PW, "gradient:#6f9dbb-#2d5a78", ")", "-append", base)
    cl = tmp("s2c.png")
    clouds(PW, 170, [(80, 40, 60, 14), (120, 34, 40, 16), (300, 60, 70, 12), (350, 52, 36, 14),
                     (440, 28, 50, 10)], cl)
    m = Mvg()
    m.poly([(0, 170)] + bumpy(0, PW, 128, [(8, 60, 0.3), (4, 23, 1.1)]) + [(PW, 170)], (128, 158, 150))
    m.poly([(0, 172)] + bumpy(0, PW, 150, [(6, 17, 0.0), (4, 7, 2.0), (3, 31, 1.3)]) + [(PW, 172)],
           (58, 98, 58))
    m.rect(0, 164, PW, 174, (92, 128, 70))
    # reflections of the far bank and glints on the water
    m.rect(0, 174, PW, 196, (60, 100, 80), 0.35)
    rnd = __import__("random").Random(5)
    for _ in range(140):
        y = rnd.uniform(180, PH)
        x = rnd.uniform(-20, PW)
        ln = rnd.uniform(8, 40) * (0.5 + (y - 170) / 190)
        m.line([(x, y), (x + ln, y)], (220, 238, 250), 1 + (y - 170) / 120, rnd.uniform(0.15, 0.45))
    # concrete pier with railing on the near right bank
    m.poly([(250, PH), (300, 236), (PW, 226), (PW, PH)], (150, 148, 140))
    m.poly([(250, PH), (300, 236), (306, 236), (262, PH)], (110, 108, 102))
    m.poly([(300, 236), (PW, 226), (PW, 232), (302, 242)], (178, 176, 168))
    for x in range(312, 480, 34):
        m.rect(x, 200 - (x - 312) * 0.06, x + 3, 236 - (x - 300) * 0.055, (200, 204, 206))
    m.line([(310, 202), (PW, 190)], (210, 214, 216), 3)
    m.line([(310, 218), (PW, 208)], (210, 214, 216), 2)
    # station cabinet with solar panel on a mast
    m.rect(368, 84, 372, 222, (170, 174, 176))
    m.add("push graphic-context", "translate 370,88", "rotate -18")
    m.rect(-34, -16, 30, 14, (24, 40, 86))
    for k in range(1, 4):
        m.line([(-34 + k * 16, -16), (-34 + k * 16, 14)], (140, 160, 200), 1, 0.6)
    m.line([(-34, -1), (30, -1)], (140, 160, 200), 1, 0.6)
    m.add("pop graphic-context")
    m.line([(440, 170), (440, 96)], (80, 80, 84), 2)
    m.rect(396, 158, 456, 226, (236, 238, 236))
    m.rect(456, 162, 470, 224, (196, 200, 198))
    m.poly([(390, 158), (462, 158), (476, 162), (404, 162)], (120, 126, 130))
    m.line([(426, 162), (426, 224)], (170, 174, 172), 1)
    m.rect(430, 186, 434, 198, (90, 90, 94))
    m.rect(404, 168, 420, 178, (250, 200, 40))
    # cable down the pier into the river to the sampling buoy
    m.path("M 400,222 C 360,240 330,248 300,262 S 240,292 214,300", (28, 28, 30), 3)
    for r, a in ((30, 0.5), (46, 0.3), (64, 0.18)):
        m.stroke((230, 242, 250), 1.2, a).add("fill none")
        m.add("ellipse 205,304 %d,%d 0,360" % (r, r / 4)).stroke(None)
    m.ellipse(205, 304, 20, 6, (30, 50, 60), 0.4)
    m.ellipse(205, 296, 16, 10, (236, 110, 30))
    m.rect(189, 296, 221, 304, (236, 110, 30))
    m.ellipse(205, 296, 16, 4, (250, 150, 70))
    m.rect(202, 274, 208, 292, (230, 230, 226))
    m.ellipse(201, 292, 6, 4, (255, 200, 160), 0.6)
    im(base, cl, "-composite", "-draw", m.text(), tmp("s2d.png"))
    photo_finish(tmp("s2d.png"), dst, 12)


def scene_factory(dst):
    base = tmp("s3.png")
    im("-size", "%dx290" % PW, "gradient:#6fa9dc-#e6f2fb",
       "(", "-size", "%dx70" % PW, "gradient:#7a7f82-#54585b", ")", "-append", base)
    cl = tmp("s3c.png")
    clouds(PW, 290, [(60, 60, 50, 12), (380, 40, 80, 14), (420, 30, 40, 14), (200, 90, 40, 8)], cl)
    m = Mvg()
    # distant trees behind the works
    m.poly([(0, 290)] + bumpy(0, PW, 250, [(6, 11, 0.2), (4, 5, 1.0)]) + [(PW, 290)], (88, 122, 88))
    # chimney
    m.cylinder(112, 36, 134, 140, (210, 206, 200))
    for k in range(3):
        m.rect(112, 40 + k * 16, 134, 48 + k * 16, (200, 60, 50), 0.9)
    m.ellipse(123, 36, 11, 3, (80, 80, 80))
    # annex on the left
    m.rect(0, 176, 90, 286, (196, 188, 176))
    m.rect(0, 170, 94, 178, (120, 116, 110))
    for x in (12, 48):
        m.rect(x, 200, x + 26, 226, (96, 124, 146))
    # main hall: front wall, side wall at an angle, blue band, windows
    m.rect(70, 112, 392, 286, (222, 225, 226))
    m.poly([(392, 112), (446, 126), (446, 280), (392, 286)], (178, 184, 188))
    m.rect(70, 112, 392, 132, (30, 104, 170))
    m.poly([(392, 112), (446, 126), (446, 140), (392, 132)], (22, 80, 134))
    m.rect(66, 106, 394, 113, (90, 96, 100))
    for row, y in enumerate((148, 196)):
        for x in range(88, 376, 38):
            if row == 1 and x > 270:
                continue
            m.rect(x, y, x + 26, y + 30, (96, 128, 152))
            m.poly([(x, y), (x + 14, y), (x, y + 18)], (200, 222, 238), 0.55)
            m.rect(x - 1, y + 30, x + 27, y + 32, (160, 164, 166))
    for k in range(3):
        yy = 152 + k * 40
        m.poly([(400, yy + 4), (436, yy + 12), (436, yy + 34), (400, yy + 28)], (110, 138, 158), 0.9)
    # roller door and a person-door
    m.rect(294, 214, 366, 286, (150, 156, 160))
    for y in range(218, 286, 5):
        m.line([(294, y), (366, y)], (120, 126, 130), 1)
    m.rect(250, 236, 272, 286, (40, 96, 150))
    # storage tanks on the right
    for x in (452, 470):
        m.cylinder(x - 4, 150, x + 22, 286, (196, 200, 204))
        m.ellipse(x + 9, 150, 13, 5, (226, 230, 232))
    m.line([(446, 200), (480, 200)], (120, 124, 126), 2)
    # grass verge, kerb and road markings
    m.rect(0, 286, PW, 298, (104, 150, 72))
    m.rect(0, 298, PW, 302, (200, 198, 190))
    for x in range(-10, PW, 70):
        m.poly([(x, 330), (x + 40, 330), (x + 44, 336), (x + 2, 336)], (236, 236, 228), 0.9)
    # a tree and a shrub in front
    m.rect(30, 240, 36, 292, (92, 64, 40))
    for cx, cy, r, c in ((34, 230, 26, (60, 110, 52)), (20, 240, 18, (70, 124, 58)),
                         (48, 242, 18, (52, 100, 46)), (470, 272, 22, (64, 112, 54))):
        m.ellipse(cx, cy, r, r * 0.9, c)
    im(base, cl, "-composite", "-draw", m.text(), tmp("s3d.png"))
    photo_finish(tmp("s3d.png"), dst, 13)


def scene_calibration_bench(dst):
    base = tmp("s4.png")
    im("-size", "%dx%d" % (PW, PH), "gradient:#f0f3f4-#cfd8dc", base)
    m = Mvg()
    # window with sky at the back right
    m.rect(300, 20, 470, 150, (236, 238, 236))
    m.rect(308, 28, 462, 142, (168, 212, 240))
    m.rect(308, 100, 462, 142, (150, 190, 150), 0.7)
    m.rect(383, 28, 387, 142, (236, 238, 236))
    # blank whiteboard on the left
    m.rect(22, 30, 230, 150, (250, 250, 250))
    m.stroke((150, 156, 160), 3).add("fill none", "rectangle 22,30 230,150").stroke(None)
    m.line([(40, 120), (80, 96), (120, 104), (160, 70), (200, 80)], (40, 90, 170), 2, 0.6)
    bench(m, 214, 300, (200, 207, 210), (160, 168, 172), (220, 224, 226))
    # three buffer beakers: pH 4 red, pH 7 yellow, pH 10 blue
    for cx, c in ((96, (214, 58, 48)), (196, (236, 196, 40)), (296, (50, 110, 200))):
        m.ellipse(cx, 268, 34, 6, (40, 40, 40), 0.25)
        beaker(m, cx - 30, 204, cx + 30, 266, c, 0.58)
    # lab stand holding the probe in the middle beaker
    m.rrect(214, 262, 262, 274, 2, (60, 64, 70))
    m.cylinder(240, 56, 246, 266, (180, 184, 188))
    m.rect(196, 98, 244, 104, (70, 74, 80))
    m.rrect(186, 94, 204, 108, 2, (40, 42, 46))
    probe(m, 196, 70, 250, 18)
    m.path("M 196,70 C 196,30 260,20 300,10 S 380,0 420,-10", (32, 32, 34), 4)
    # laptop with a trend plot on the screen
    m.poly([(338, 264), (470, 258), (480, 274), (330, 282)], (168, 172, 176))
    m.poly([(356, 256), (456, 252), (460, 262), (352, 266)], (120, 124, 128))
    m.rect(352, 166, 462, 256, (40, 42, 46))
    m.rect(357, 171, 457, 250, (248, 250, 252))
    for k in range(1, 5):
        m.line([(357, 171 + k * 16), (457, 171 + k * 16)], (120, 150, 220), 1, 0.5)
    m.line(wave(360, 455, 216, 10, 60, 0.5, 5), (30, 90, 200), 2)
    m.ellipse(380, 206, 3, 3, (220, 40, 40)).ellipse(410, 226, 3, 3, (220, 40, 40))
    # wash bottle
    m.cylinder(30, 214, 58, 270, (236, 240, 244))
    m.poly([(30, 214), (58, 214), (48, 200), (40, 200)], (236, 240, 244))
    m.line([(44, 200), (44, 186), (66, 176)], (230, 234, 238), 2.5)
    im(base, "-draw", m.text(), tmp("s4d.png"))
    photo_finish(tmp("s4d.png"), dst, 14)


def make_photos():
    scene_lab_bench(out("changshang 1.jpg"))
    scene_river_station(out("changshang 2.jpg"))
    scene_factory(out("changshang 3.jpg"))
    scene_calibration_bench(out("changshang 4.jpg"))


# --------------------------------------------------------------------------
# Login background, 1349x796: calm water under a pale sky, the probe hanging
# on its cable at the left edge; the middle stays quiet for the title and the
# password box.

def make_login_background():
    w, h, water = 1349, 796, 430
    base = tmp("login.png")
    im("-size", "%dx%d" % (w, water), "gradient:#f7fcff-#d3ebfa",
       "(", "-size", "%dx%d" % (w, h - water), "gradient:#a9d5f0-#2b78b4", ")", "-append", base)
    m = Mvg()
    # far shore, very faint
    m.poly([(0, water)] + bumpy(0, w, water - 14, [(7, 90, 0.4), (4, 37, 1.2)], 8) + [(w, water)],
           (150, 190, 214), 0.45)
    # gentle swell lines, denser and stronger towards the viewer
    for k in range(16):
        t = k / 15.0
        y = water + 12 + (h - water - 20) * t ** 1.4
        m.line(wave(-10, w + 10, y, 2 + 5 * t, 160 + 260 * t + 37 * (k % 3), k * 1.7, 10),
               (255, 255, 255), 1 + 1.5 * t, 0.07 + 0.13 * t)
    # the probe silhouette on its cable, half under water, with a few bubbles
    cx, top, bot, pw = 150, 150, 640, 46
    m.line([(cx, -5), (cx, top)], (24, 70, 112), 5, 0.55)
    m.rrect(cx - pw / 2, top, cx + pw / 2, water, 10, (24, 70, 112), 0.45)
    m.rrect(cx - pw / 2, water, cx + pw / 2, bot, 10, (16, 58, 100), 0.30)
    m.rect(cx - pw / 2 - 3, top, cx + pw / 2 + 3, top + 46, (24, 70, 112), 0.25)
    for k in range(4):
        y = bot - 80 + k * 18
        m.rect(cx - pw / 2 + 6, y, cx + pw / 2 - 6, y + 8, (220, 240, 252), 0.30)
    for r, a in ((70, 0.35), (110, 0.22), (160, 0.12)):
        m.stroke((255, 255, 255), 2, a).add("fill none")
        m.add("ellipse %d,%d %d,%d 0,360" % (cx, water + 4, r, r / 7)).stroke(None)
    for bx, by, br in ((cx + 40, 560, 7), (cx + 52, 520, 5), (cx + 36, 486, 4), (cx + 58, 470, 6),
                       (cx + 44, 440, 3)):
        m.stroke((255, 255, 255), 1.5, 0.55).add("fill none")
        m.add("circle %d,%d %d,%d" % (bx, by, bx + br, by)).stroke(None)
    # soft light from the top right
    glow = tmp("login_glow.png")
    im("-size", "%dx%d" % (w, h), "xc:none", "-fill", "rgba(255,255,255,0.45)",
       "-draw", "ellipse %d,%d 520,260 0,360" % (w - 160, -60), "-blur", "0x60", glow)
    im(base, "-draw", m.text(), glow, "-composite", "-blur", "0x1.2",
       "-seed", "21", "-attenuate", "0.15", "+noise", "Gaussian",
       STABLE, "-sampling-factor", "4:2:0", "-quality", "80", out("denglu.jpg"))


# --------------------------------------------------------------------------
# Logo, 171x41 on the title banner's own blue: a wave mark and "Velmora".
# Drawn at 4x and reduced so the small text stays crisp.

def make_logo():
    k = 4
    w, h = 171 * k, 41 * k
    m = Mvg()
    # wave mark: a white disc holding two blue waves
    r = 17 * k
    cx, cy = 4 * k + r, h // 2
    m.ellipse(cx, cy, r, r, (255, 255, 255))
    m.line(wave(cx - r + 6, cx + r - 6, cy - 3 * k, 3.2 * k, 15 * k, 0.0, 3), (12, 154, 204), 3.2 * k)
    m.line(wave(cx - r + 10, cx + r - 10, cy + 5 * k, 3.2 * k, 15 * k, 0.0, 3), (8, 110, 170), 3.2 * k)
    # clip the waves to the disc by redrawing the ring in the banner colour
    m.stroke(hexc("#0c9acc"), 7 * k).add("fill none")
    m.add("circle %d,%d %d,%d" % (cx, cy, cx + r + 3.5 * k, cy)).stroke(None)
    m.stroke((255, 255, 255), 1.4 * k).add("fill none")
    m.add("circle %d,%d %d,%d" % (cx, cy, cx + r, cy)).stroke(None)
    big = tmp("logo_big.png")
    im("-size", "%dx%d" % (w, h), "xc:" + BANNER, "-draw", m.text(),
       "-font", FONT_BOLD, "-pointsize", 27 * k, "-fill", "white",
       "-annotate", "+%d+%d" % (44 * k, 25 * k), "Velmora",
       "-font", FONT, "-pointsize", 8.6 * k, "-kerning", 2.2 * k, "-fill", "#d9f1fb",
       "-annotate", "+%d+%d" % (45 * k, 36 * k), "INSTRUMENTS",
       big)
    im(big, "-filter", "Lanczos", "-resize", "171x41!", "-unsharp", "0x0.6",
       STABLE, "-quality", "92", out("velmora.jpg"))


# --------------------------------------------------------------------------
# Rating animations, 120x120, a face per rating. The result page uses
# biaoqing1 for good, 2 for average, 5 for qualified and 4 for "replace";
# 3 is loaded but unused, so it is the neutral face between 2 and 5:
#   1 laughing green > 2 smiling lime > 3 neutral yellow > 5 worried orange
#   > 4 crying red.
# Drawn at 2x, reduced, then given a hard-edged transparency whose edge
# pixels are blended into the window background (GIF has no partial alpha).

FACES = {
    1: dict(colour="#5cc85a", frames=6, delay=14),
    2: dict(colour="#b9d84a", frames=8, delay=16),
    3: dict(colour="#ffd54a", frames=8, delay=25),
    4: dict(colour="#f2604e", frames=8, delay=14),
    5: dict(colour="#ffa64d", frames=8, delay=16),
}

INK = (70, 40, 24)


def star(m, cx, cy, r, colour, opacity=1.0):
    """A four-pointed sparkle with a darker outline."""
    pts = []
    for k in range(8):
        a = k * math.pi / 4
        rr = r if k % 2 == 0 else r * 0.32
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    m.stroke(shade(colour, 0.7), 2.5, opacity)
    m.poly(pts, colour, opacity)
    m.stroke(None)


def drop(m, x, y, r, colour, opacity=1.0):
    """A tear or sweat drop whose round bottom is centred at x, y."""
    m.poly([(x - r * 0.92, y - r * 0.3), (x, y - r * 2.6), (x + r * 0.92, y - r * 0.3)], colour, opacity)
    m.ellipse(x, y, r, r, colour, opacity)
    m.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3, (255, 255, 255), 0.7 * opacity)


def face_frame(n, f, frames):
    colour = hexc(FACES[n]["colour"])
    m = Mvg()
    t = f / float(frames)
    cx, cy, r = 120, 124, 90
    if n == 1:
        cy -= [0, 6, 12, 6, 0, 0][f]
    # head: body colour, darker rim, highlight
    m.ellipse(cx, cy, r, r, shade(colour, 0.78))
    m.ellipse(cx, cy - 3, r - 5, r - 7, colour)
    m.ellipse(cx - 26, cy - 42, 40, 24, (255, 255, 255), 0.35)
    m.stroke(shade(colour, 0.55), 4).add("fill none")
    m.add("ellipse %d,%d %d,%d 0,360" % (cx, cy, r, r)).stroke(None)

    ey = cy - 18
    if n == 1:
        # laughing: closed happy eyes, wide open mouth with tongue, cheeks, sparkles
        for ex in (cx - 32, cx + 32):
            m.stroke(INK, 7).add("fill none", "ellipse %d,%d 14,12 200,340" % (ex, ey + 6)).stroke(None)
        m.ellipse(cx - 56, cy + 14, 14, 9, (255, 130, 130), 0.5)
        m.ellipse(cx + 56, cy + 14, 14, 9, (255, 130, 130), 0.5)
        m.ellipse(cx, cy + 16, 44, 40, (120, 24, 30), 1.0, 0, 180)
        m.ellipse(cx, cy + 36, 24, 20, (240, 110, 120), 1.0, 0, 180)
        m.rect(cx - 36, cy + 16, cx + 36, cy + 24, (255, 255, 255))
        if f % 2 == 0:
            star(m, 206, 34, 18, (255, 196, 30))
            star(m, 30, 66, 10, (255, 196, 30))
        else:
            star(m, 214, 70, 11, (255, 196, 30))
            star(m, 36, 30, 17, (255, 196, 30))
    elif n == 2:
        # smiling, blinking once per loop
        for ex in (cx - 32, cx + 32):
            if f == 5:
                m.line([(ex - 12, ey), (ex + 12, ey)], INK, 6)
            else:
                m.ellipse(ex, ey, 10, 14, INK)
                m.ellipse(ex - 3, ey - 5, 3.5, 4, (255, 255, 255))
        m.stroke(INK, 8).add("fill none", "ellipse %d,%d 46,36 25,155" % (cx, cy + 4)).stroke(None)
        m.ellipse(cx - 58, cy + 16, 12, 8, (255, 150, 120), 0.45)
        m.ellipse(cx + 58, cy + 16, 12, 8, (255, 150, 120), 0.45)
    elif n == 3:
        # neutral: straight mouth, eyes glancing left and right
        look = [-8, -8, -8, 0, 8, 8, 8, 0][f]
        for ex in (cx - 32, cx + 32):
            m.ellipse(ex, ey, 15, 17, (255, 255, 255))
            m.ellipse(ex + look, ey + 2, 8, 10, INK)
        m.line([(cx - 32, cy + 40), (cx + 32, cy + 40)], INK, 8)
    elif n == 5:
        # worried: raised inner brows, wavy mouth, a sweat drop running down
        for side in (-1, 1):
            ex = cx + side * 32
            m.ellipse(ex, ey + 4, 9, 11, INK)
            m.line([(ex - side * 16, ey - 24), (ex + side * 14, ey - 16)], INK, 6)
        ph = t * 2 * math.pi
        m.line(wave(cx - 38, cx + 38, cy + 42, 5, 38, ph, 3), INK, 7)
        sy = 40 + 70 * t
        drop(m, cx + 70, cy - 60 + sy, 9, (120, 190, 250), 1.0 if f < frames - 1 else 0.5)
    elif n == 4:
        # crying: slanted brows, frown, tears falling from both eyes
        for side in (-1, 1):
            ex = cx + side * 32
            m.stroke(INK, 7).add("fill none", "ellipse %d,%d 13,10 200,340" % (ex, ey + 14)).stroke(None)
            m.line([(ex - side * 16, ey - 26), (ex + side * 16, ey - 14)], INK, 6)
            for k in (0, 1):
                tt = (t + k * 0.5) % 1.0
                drop(m, ex + side * 4, ey + 30 + tt * 70, 8, (110, 180, 250), 1.0 - 0.6 * tt)
        tremble = [0, 2, 0, -2, 0, 2, 0, -2][f]
        m.stroke(INK, 8).add("fill none",
                             "ellipse %d,%d 40,30 205,335" % (cx + tremble, cy + 70)).stroke(None)
    return m


def make_faces():
    bg = PAGE
    for n, face in FACES.items():
        frames = []
        for f in range(face["frames"]):
            big = tmp("face%d_%d.png" % (n, f))
            im("-size", "240x240", "xc:none", "-draw", face_frame(n, f, face["frames"]).text(), big)
            small = tmp("face%d_%d.gif" % (n, f))
            im(big, "-filter", "Lanczos", "-resize", "120x120",
               "(", "+clone", "-background", bg, "-alpha", "remove", ")",
               "(", "-clone", "0", "-alpha", "extract", "-threshold", "40%", ")",
               "-delete", "0", "-alpha", "off", "-compose", "CopyOpacity", "-composite", small)
            frames.append(small)
        im("-delay", face["delay"], "-dispose", "Background", frames, "-loop", "0",
           "-layers", "OptimizeTransparency", "+map", STABLE, out("biaoqing%d.gif" % n))


# --------------------------------------------------------------------------
# Window icon: the probe dipping into a wave on a blue tile, 16 to 64 pixels.

def make_icon():
    s = 256
    m = Mvg()
    m.rrect(8, 8, s - 9, s - 9, 44, (12, 154, 204))
    m.rrect(8, 8, s - 9, s / 2, 44, (255, 255, 255), 0.12)
    # the probe: cable, head and body in white
    m.line([(128, 8), (128, 40)], (255, 255, 255), 10)
    m.rrect(104, 40, 152, 74, 8, (255, 255, 255))
    m.rrect(110, 70, 146, 190, 6, (232, 246, 253))
    for k in range(3):
        m.rect(116, 150 + k * 12, 140, 156 + k * 12, (12, 154, 204))
    # water: two waves across the lower part
    m.line(wave(20, 236, 176, 10, 72, 0.0, 4), (255, 255, 255), 14)
    m.line(wave(20, 236, 212, 10, 72, 0.0, 4), (160, 225, 248), 14)
    big = tmp("icon.png")
    im("-size", "%dx%d" % (s, s), "xc:none", "-draw", m.text(),
       "(", "-size", "%dx%d" % (s, s), "xc:black", "-fill", "white",
       "-draw", "roundrectangle 8,8 %d,%d 44,44" % (s - 9, s - 9), ")",
       "-compose", "Multiply", "-channel", "A", "-composite", "+channel", "-compose", "Over", big)
    sizes = []
    for n in (16, 24, 32, 48, 64):
        one = tmp("icon%d.png" % n)
        im(big, "-filter", "Lanczos", "-resize", "%dx%d" % (n, n), one)
        sizes.append(one)
    im(sizes, STABLE, out("tubiao.ico"))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    make_buttons()
    make_lamps()
    make_qr()
    make_photos()
    make_login_background()
    make_logo()
    make_faces()
    make_icon()
    shutil.rmtree(TMP, ignore_errors=True)
    print("images written to", OUT)
