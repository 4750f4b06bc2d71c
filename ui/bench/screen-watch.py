#!/usr/bin/env python3
"""Clicks at a point of the X display ($DISPLAY) and watches one region of the screen.

  screen-watch.py trace X Y W H CLICK_X CLICK_Y SECONDS
      clicks, then prints the time and digest of each change of the region
  screen-watch.py settle X Y W H CLICK_X CLICK_Y SECONDS
      clicks, reads the region for SECONDS, and prints the milliseconds from the click to
      its last change; exits 1 unless the region went through at least three different
      pictures (the page before, the analysis under way, the preview) and ended on a new one

A helper of window-preview.bench.mjs: the click (XTest) and the reads (XGetImage, well under
a millisecond for a heading's region) come from one process, so the time measured has no
process start in it. Needs libX11 and libXtst (present wherever the window runs).
"""
import ctypes
import hashlib
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")


class XImage(ctypes.Structure):
    # The leading members of Xlib's XImage, as far as the pixel data.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

ALL_PLANES = 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2


def main():
    mode = sys.argv[1]
    x, y, w, h, click_x, click_y = (int(v) for v in sys.argv[2:8])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = x11.XDefaultRootWindow(display)

    def digest():
        image = x11.XGetImage(display, root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("cannot read the screen")
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        x11.XDestroyImage(image)
        return hashlib.sha1(data).hexdigest()

    before = digest()
    xtst.XTestFakeMotionEvent(display, -1, click_x, click_y, 0)
    x11.XFlush(display)
    time.sleep(0.05)
    start = time.monotonic()
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
    if mode == "trace":
        last = None
        while time.monotonic() - start < float(sys.argv[8]):
            now = digest()
            if now != last:
                print(round((time.monotonic() - start) * 1000), now[:8], flush=True)
                last = now
            time.sleep(0.002)
        return
    # settle: the preview is the third thing the region shows; fewer pictures mean the
    # analysis stalled or failed, and no time is given.
    seen = [before]
    last_change = 0.0
    while time.monotonic() - start < float(sys.argv[8]):
        now = digest()
        if now != seen[-1]:
            last_change = time.monotonic() - start
            seen.append(now)
        time.sleep(0.002)
    if len(set(seen)) < 3 or seen[-1] == before:
        sys.exit(f"the region showed {len(set(seen))} different pictures after the click, not the preview")
    print(round(last_change * 1000))

main()
