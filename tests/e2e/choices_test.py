"""The viewer's choices on the real program: its context menu opened more than once, each time read as a
screen reader reads it (from the accessibility events of the items it walks), its "Audio" submenu used;
the keys of subtitles, chapters and speed, with the subtitles and a sound's cover read off the screen;
the pace set from the media panel; what is kept at exit.
"""
import ctypes
import os
import subprocess

import pyatspi
from gi.repository import GLib

from zebdriver import (Zeb, answer_question, fail, install, key, main, mpris,
                       settle, wait_for, walk, window_titled, x_window, xdotool)

VIEWER = '[ZEB] '
# Without OpenGL (the sanitizer stage's display) nothing is drawn: what shows is not read off the screen.
DRAWN = os.environ.get('QT_XCB_GL_INTEGRATION') != 'none'
SUBTITLE = '\u2588' * 12  # a white bar across the black picture


def make_media(folder):
    """A black film of a minute, English sound by default and Italian sound, two chapters; Italian
    subtitles in a Subs folder beside it. A sound whose picture is red and twice as wide as high."""
    with open(os.path.join(folder, 'capitoli.txt'), 'w') as chapters:
        chapters.write(';FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=30000\ntitle=Arrivo\n'
                       '[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\ntitle=Partenza\n')
    os.makedirs(os.path.join(folder, 'Subs'))
    with open(os.path.join(folder, 'Subs', 'Film.it.srt'), 'w', encoding='utf-8') as subtitles:
        subtitles.write('1\n00:00:00,000 --> 00:01:00,000\n%s\n' % SUBTITLE)
    ffmpeg = ['ffmpeg', '-loglevel', 'error', '-y']
    subprocess.run(ffmpeg + ['-f', 'lavfi', '-i', 'color=black:size=320x240:rate=5:duration=60', '-f', 'lavfi', '-i',
                             'sine=440:d=60', '-f', 'lavfi', '-i', 'sine=880:d=60', '-i', 'capitoli.txt', '-map', '0',
                             '-map', '1', '-map', '2', '-map_chapters', '3', '-c:v', 'libx264', '-c:a', 'aac',
                             '-metadata:s:a:0', 'language=eng', '-metadata:s:a:1', 'language=ita',
                             '-metadata:s:a:1', 'title=Doppiato', 'Film.mkv'], cwd=folder, check=True)
    subprocess.run(ffmpeg + ['-f', 'lavfi', '-i', 'sine=d=60', '-f', 'lavfi', '-i', 'color=red:size=200x100:d=1',
                             '-map', '0', '-map', '1', '-c:v', 'png', '-disposition:v', 'attached_pic', '-frames:v',
                             '1', 'Disco.flac'], cwd=folder, check=True)


class MenuReader:
    """What a screen reader hears of a menu: the item the keyboard reached last, with the items of its menu,
    asked of the accessibility bus as a screen reader asks."""

    def __init__(self):
        self.focused = []
        pyatspi.Registry.registerEventListener(self._seen, 'object:state-changed:focused')

    def _seen(self, event):
        if event.detail1:
            self.focused.append(event.source)

    def keys(self, *names):
        """Presses the keys; the last item reached meanwhile: its name, whether it is checked, and its
        menu's items; None when no item was reached, or it cannot be read."""
        self.focused = []
        for name in names:
            key(name)
            settle(0.05)
        for _ in range(6):
            while GLib.MainContext.default().iteration(False):
                pass
            settle(0.05)
        try:
            item = self.focused[-1]
            menu = item.parent
            return (item.name, item.getState().contains(pyatspi.STATE_CHECKED),
                    [menu.getChildAtIndex(i).name for i in range(menu.childCount)])
        except Exception:
            return None


def focus_viewer():
    xdotool('windowfocus', '--sync', x_window(VIEWER, whole=False))
    settle(0.15)


def viewer_box():
    shell = xdotool('getwindowgeometry', '--shell', x_window(VIEWER, whole=False))
    values = dict(line.split('=') for line in shell.split())
    return tuple(int(values[name]) for name in ('X', 'Y', 'WIDTH', 'HEIGHT'))


def screen_colours(points):
    """The colours of the screen at these points, as (red, green, blue) of 0 to 255."""
    x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
    x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.argtypes = x11.XCloseDisplay.argtypes = x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    display = x11.XOpenDisplay(None)
    colours = []
    for x, y in points:
        image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, 1, 1, 0xffffffff, 2)
        pixel = x11.XGetPixel(image, 0, 0)
        x11.XDestroyImage(image)
        colours.append(((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255))
    x11.XCloseDisplay(display)
    return colours


def white_in_the_picture():
    """Whether any of a row of points across the lower picture is white: the subtitle's bar."""
    x, y, width, _ = viewer_box()
    rows = [y + row for row in range(300, 420, 6)]
    points = [(x + 40 + column, row) for row in rows for column in range(0, 280, 20)]
    return any(min(colour) > 200 for colour in screen_colours(points))


def shows(subtitles, what):
    if DRAWN:
        wait_for(what, lambda: white_in_the_picture() == subtitles, 5)


def status():
    return wait_for('the status line', lambda: next(
        (n.name for n in walk(window_titled(VIEWER)) if n.getRoleName() == 'label' and ' / ' in n.name), None))


def status_has(text):
    try:
        wait_for(repr(text), lambda: text in status(), 5)
    except Exception:
        fail('the status line says %r, without %r' % (status(), text))


def open_menu(opening):
    """A right click on the picture, never where the pointer stands already: xdotool would wait for a move."""
    x, y, _, _ = viewer_box()
    xdotool('mousemove', '--sync', x + 60 + 10 * opening, y + 60)
    xdotool('click', 3)
    settle(0.5)


def audio_submenu_each_opening(reader):
    """Twice, the menu opened, up from its last item to "Audio" and into it: every item heard with its
    menu's items; the Italian track picked the second time."""
    for opening in range(2):
        open_menu(opening)
        heard = reader.keys(*['Up'] * 6)
        if not heard or heard[0] != 'Audio' or 'Volume uniforme' not in heard[2]:
            fail('opening %d: the menu read %s' % (opening + 1, heard))
        heard = reader.keys('Right')
        if heard != ('Inglese', True, ['Inglese', 'Italiano — Doppiato', '', 'Audio successivo']):
            fail('opening %d: the "Audio" submenu read %s' % (opening + 1, heard))
        if opening == 0:
            key('Escape', 'Escape')
        else:
            reader.keys('Down', 'Return')
        settle(0.5)


def run(work):
    folder = os.path.join(work, 'zeb')
    home = os.path.join(work, 'home')
    os.makedirs(home)
    install(os.environ['ZEB_BINARY'], folder)
    make_media(folder)
    zeb = Zeb(folder, home, arguments=['Film.mkv'], window=VIEWER + 'Film')
    focus_viewer()
    status_has('Arrivo')
    if DRAWN and not white_in_the_picture():
        fail('the Italian subtitles do not show under English sound')
    reader = MenuReader()
    audio_submenu_each_opening(reader)

    focus_viewer()
    key('v')
    shows(False, 'the subtitles hidden')
    key('v')
    shows(True, 'the subtitles shown again')
    key('n')
    status_has('Partenza')
    key('plus', 'plus')
    status_has('— 1,2× —')
    key('BackSpace')
    wait_for('the normal pace', lambda: '×' not in status(), 5)
    subprocess.run(['gdbus', 'call', '--session', '--dest', 'org.mpris.MediaPlayer2.zeb', '--object-path',
                    '/org/mpris/MediaPlayer2', '--method', 'org.freedesktop.DBus.Properties.Set',
                    'org.mpris.MediaPlayer2.Player', 'Rate', '<1.5>'], check=True, capture_output=True, timeout=10)
    status_has('— 1,5× —')
    key('j')  # from the Italian subtitles to none
    shows(False, 'no subtitles')

    zeb.hand_over('Disco.flac')
    window_titled(VIEWER + 'Disco')
    x, y, width, _ = viewer_box()

    def cover():
        centre, top = screen_colours([(x + width // 2, y + 200), (x + width // 2, y + 30)])
        return centre[0] > 200 and max(centre[1:]) < 60 and max(top) < 40
    try:
        if DRAWN:
            wait_for('the cover', cover, 5)
    except Exception:
        fail('the cover is not fitted in the picture: %s' % (screen_colours([(x + width // 2, y + 200), (x + width // 2, y + 30)]),))
    art = wait_for('the cover on the media panel', lambda: subprocess.run(
        ['playerctl', '--player=zeb', 'metadata', 'mpris:artUrl'], capture_output=True, text=True).stdout.strip(), 5)
    if not art.startswith('file://%s/.cache/zeb/copertine/' % home):
        fail('mpris:artUrl is %r' % art)

    mpris('Quit')
    answer_question('Sì')
    zeb.wait_for_exit()
    with open(os.path.join(folder, '.ZEBstato')) as kept:
        lines = kept.read().split('\n')
    if 'audio=it' not in lines or 'sottotitoli=no' not in lines:
        fail('the languages picked were not kept: %s' % lines)


if __name__ == '__main__':
    main(run)
