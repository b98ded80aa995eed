#!/usr/bin/env python3
"""How long a change of audio track and of subtitle track takes, from the key to when it is heard or seen,
in ZEB and in mpv alone for reference, on one X display and one sound server of the benchmark's own.

The film is made with ffmpeg: a black picture at 25 frames a second for a minute, an English sound (the
default, a 440 Hz tone) and an Italian one (880 Hz); Subs/Film.it.srt beside it is a row of full blocks, a
white bar over the black picture (ZEB shows Italian subtitles under English sound, mpv loads it with
--sub-auto=fuzzy). Each program is started a few times in turns, each time from a folder of its own, with a
new home folder and session bus, and its window given the keyboard:

  audio     the next audio track (ZEB: b; mpv: #, bound to the two tracks, as its own # goes through no
            sound too); heard when the new tone outweighs the old one in the recording of the sink's
            monitor (Goertzel over 10 ms windows, every 2 ms);
  subtitles the next subtitle track (j in both), from the Italian file to none and from none to it; seen
            when the white bar's pixels, read with XGetImage as fast as the server answers, change.

Keys are pressed through XTest, the clock read right before; the recording's samples are put on the same
clock by the times its chunks arrive (no sample is recorded before it is played, and the earliest arrivals
are the least late). Played means taken by pulseaudio's null sink, which takes its 10 ms blocks a block
ahead of their time: a sound card's own latency would come after.
Usage: bench/track_change.py [PATH_TO_ZEB] [STARTS]   (build/bench/zeb and 3; libzeb_mpv.so beside it)
"""
import array
import ctypes
import math
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
RATE = 44100
TONES = {'English': 440.0, 'Italian': 880.0}
SUBTITLE = '\u2588' * 12
TARGET_MS = 250
SWITCHES = 6          # of each kind, at each start
AUDIO_SPACING = 1.5   # seconds between two presses: room for a slow change to be heard before the next
SUBTITLE_SPACING = 1.0
OWN_DISPLAY = 'ZEB_TRACK_CHANGE_DISPLAY'


class Failure(Exception):
    pass


def make_film(folder):
    os.makedirs(os.path.join(folder, 'Subs'))
    with open(os.path.join(folder, 'Subs', 'Film.it.srt'), 'w', encoding='utf-8') as subtitles:
        subtitles.write('1\n00:00:00,000 --> 00:01:00,000\n%s\n' % SUBTITLE)
    subprocess.run(['ffmpeg', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
                    'color=black:size=320x240:rate=25:duration=60', '-f', 'lavfi', '-i', 'sine=440:d=60', '-f',
                    'lavfi', '-i', 'sine=880:d=60', '-map', '0', '-map', '1', '-map', '2', '-c:v', 'libx264',
                    '-preset', 'veryfast', '-c:a', 'aac', '-ar', str(RATE), '-metadata:s:a:0', 'language=eng',
                    '-metadata:s:a:1', 'language=ita', 'Film.mkv'], cwd=folder, check=True)


# -- the sound server and its recording ----------------------------------------------------------------

def start_sound_server(work, processes):
    """A pulseaudio of its own without the system's configuration: one null sink in the film's format, so
    that nothing resamples, and a socket for the players. Without shared memory, as bench/gap.sh (pulseaudio
    16 aborts now and then with it), and without the display or the session bus."""
    runtime = os.path.join(work, 'pulse')
    os.makedirs(runtime)
    environment = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'DBUS_SESSION_BUS_ADDRESS')}
    environment.update(HOME=work, PULSE_RUNTIME_PATH=runtime)
    log = open(os.path.join(work, 'pulse.log'), 'w')
    processes.append(subprocess.Popen(
        ['pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--disable-shm=yes',
         '-L', 'module-null-sink sink_name=bench format=s16le rate=%d channels=2' % RATE,
         '-L', 'module-native-protocol-unix socket=%s/native auth-anonymous=1' % runtime],
        env=environment, stdout=log, stderr=log))
    os.environ['PULSE_SERVER'] = 'unix:%s/native' % runtime
    for _ in range(50):
        if subprocess.run(['pactl', 'info'], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    raise Failure('pulseaudio did not start: ' + open(os.path.join(work, 'pulse.log')).read())


class Recorder:
    """The sink's monitor, mono, recorded by parec at 10 ms of latency, which the null sink then keeps as a
    sound card would; the time at which each chunk arrived is kept beside the samples."""

    def __init__(self, processes):
        self.process = subprocess.Popen(['parec', '--latency-msec=10', '--raw', '--format=s16le', '--rate=%d' % RATE,
                                         '--channels=1', '-d', 'bench.monitor'], stdout=subprocess.PIPE)
        processes.append(self.process)
        self.data = bytearray()
        self.arrivals = []  # (monotonic time, bytes recorded by then)
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        descriptor = self.process.stdout.fileno()
        while True:
            chunk = os.read(descriptor, 1 << 16)
            now = time.monotonic()
            if not chunk:
                return
            with self.lock:
                self.data += chunk
                self.arrivals.append((now, len(self.data)))

    def samples(self):
        with self.lock:
            return array.array('h', bytes(self.data[:len(self.data) // 2 * 2])), list(self.arrivals)

    def now(self):
        with self.lock:
            return len(self.data) // 2

    def sounding_since(self, first):
        """Whether the samples after this one hold sound."""
        with self.lock:
            tail = array.array('h', bytes(self.data[first * 2:len(self.data) // 2 * 2]))
        return any(abs(sample) > 1000 for sample in tail)


def clock_of(arrivals, around, reach=5.0):
    """The monotonic time of sample 0, from the chunks that arrived within reach of a time: a sample cannot
    have been played after the chunk that holds it arrived, and the earliest arrivals are the least late."""
    near = [(t, n) for t, n in arrivals if abs(t - around) < reach] or arrivals
    return min(t - (n // 2) / RATE for t, n in near)


def power(samples, start, length, frequency):
    """The Goertzel power of one frequency over a window of samples."""
    coefficient = 2 * math.cos(2 * math.pi * frequency / RATE)
    previous = before = 0.0
    for sample in samples[start:start + length]:
        previous, before = sample + coefficient * previous - before, previous
    return previous * previous + before * before - coefficient * previous * before


WINDOW = RATE // 100  # 10 ms
HOP = RATE // 500     # 2 ms


def heard_after(samples, arrivals, pressed, until):
    """When the other tone is heard after a key pressed at this time: the middle of the first window in
    which it outweighs the tone played before the key, in seconds after the key; and when the tone before
    stopped being heard (under a tenth of its strength). None for what was not heard before until."""
    zero = clock_of(arrivals, pressed)
    at_key = int((pressed - zero) * RATE)
    strengths = {name: power(samples, at_key - 5 * WINDOW, 5 * WINDOW, frequency)
                 for name, frequency in TONES.items()}
    old = max(strengths, key=strengths.get)
    if strengths[old] < (1000 * 5 * WINDOW / 2) ** 2:
        raise Failure('no tone played before the key')
    new = next(name for name in TONES if name != old)
    loud = strengths[old] / 5 ** 2  # the tone over a fifth of the window, as strong as before
    stopped = heard = None
    start = at_key
    last = min(len(samples) - WINDOW, int((until - zero) * RATE))
    while start < last and heard is None:
        old_power = power(samples, start, WINDOW, TONES[old])
        new_power = power(samples, start, WINDOW, TONES[new])
        middle = (start + WINDOW / 2) / RATE + zero - pressed
        if stopped is None and old_power < loud / 4:
            stopped = middle
        if new_power > old_power and new_power > loud:
            heard = middle
        start += HOP
    return old, new, heard, stopped


# -- the X display: keys and pixels ---------------------------------------------------------------------

class Display:
    def __init__(self):
        x11 = self.x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
        self.xtest = ctypes.cdll.LoadLibrary('libXtst.so.6')
        x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
        x11.XKeycodeToKeysym.restype = ctypes.c_ulong
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = x11.XOpenDisplay(None)
        self.root = x11.XDefaultRootWindow(self.display)

    def press(self, name):
        """Presses and releases a key ('b', 'numbersign'), with Shift where the keyboard needs it; the
        monotonic time right before the press is sent."""
        keysym = self.x11.XStringToKeysym(name.encode())
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        # A key whose own symbol is another one ('3' for '#') is pressed with Shift.
        shifted = self.x11.XKeycodeToKeysym(self.display, code, 0) != keysym
        shift = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(b'Shift_L'))
        if shifted:
            self.xtest.XTestFakeKeyEvent(self.display, shift, True, 0)
            self.x11.XSync(self.display, False)
        pressed = time.monotonic()
        self.xtest.XTestFakeKeyEvent(self.display, code, True, 0)
        self.x11.XSync(self.display, False)
        self.xtest.XTestFakeKeyEvent(self.display, code, False, 0)
        if shifted:
            self.xtest.XTestFakeKeyEvent(self.display, shift, False, 0)
        self.x11.XSync(self.display, False)
        return pressed

    def pixels(self, box):
        """The screen's pixels in a box (x, y, width, height), as bytes of blue, green, red and padding."""
        x, y, width, height = box
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, 0xffffffff, 2)
        if not image:
            raise Failure('XGetImage failed for %s' % (box,))
        # XImage: four ints (width, height, xoffset, format), the data pointer, then byte_order,
        # bitmap_unit, bitmap_bit_order, bitmap_pad, depth, bytes_per_line and bits_per_pixel.
        data = ctypes.cast(image + 16, ctypes.POINTER(ctypes.c_void_p))[0]
        after = ctypes.cast(image + 16 + ctypes.sizeof(ctypes.c_void_p), ctypes.POINTER(ctypes.c_int))
        bytes_per_line, bits_per_pixel = after[5], after[6]
        if bits_per_pixel != 32:
            raise Failure('a screen of %d bits a pixel' % bits_per_pixel)
        raw = ctypes.string_at(data, bytes_per_line * height)
        self.x11.XDestroyImage(image)
        return b''.join(raw[row * bytes_per_line:row * bytes_per_line + width * 4] for row in range(height))


def white(pixels, index):
    return min(pixels[index:index + 3]) > 200


def dark(pixels, index):
    return max(pixels[index:index + 3]) < 60


def xdotool(*arguments):
    return subprocess.run(['xdotool', *map(str, arguments)], capture_output=True, text=True).stdout


def window_box(window):
    values = dict(line.split('=') for line in xdotool('getwindowgeometry', '--shell', window).split())
    return tuple(int(values[name]) for name in ('X', 'Y', 'WIDTH', 'HEIGHT'))


# -- the players ------------------------------------------------------------------------------------------

class Player:
    """One start of a program on the film, from a folder of its own with a new home and session bus, in a
    session of its own so that it goes with all it started."""

    def __init__(self, name, zeb, work, number):
        self.name = name
        folder = os.path.join(work, '%s%d' % (name, number))
        home = os.path.join(folder, 'home')
        runtime = os.path.join(folder, 'runtime')
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        os.link(os.path.join(work, 'Film.mkv'), os.path.join(folder, 'Film.mkv'))
        shutil.copytree(os.path.join(work, 'Subs'), os.path.join(folder, 'Subs'))
        if name == 'zeb':
            for file in (zeb, os.path.join(os.path.dirname(zeb), 'libzeb_mpv.so')):
                shutil.copy2(file, folder)
            command = ['./zeb', 'Film.mkv']
            self.search = ['--name', r'^\[ZEB\] Film']
            self.keys = {'audio': 'b', 'subtitles': 'j'}
        else:
            # In a window of the size of ZEB's picture; neither messages nor controls over the picture,
            # which ZEB's libmpv does not draw either.
            # Its # cycles through no sound as well, which ZEB's b skips: bound to the two tracks alone.
            with open(os.path.join(folder, 'input.conf'), 'w') as bindings:
                bindings.write('SHARP cycle-values aid 1 2\n')
            command = ['mpv', '--no-config', '--input-conf=input.conf', '--geometry=352x380', '--osd-level=0',
                       '--osc=no', '--sub-auto=fuzzy', '--sub-file-paths=Subs', 'Film.mkv']
            self.search = ['--class', '^mpv$']
            self.keys = {'audio': 'numbersign', 'subtitles': 'j'}
        self.log = open(os.path.join(folder, 'log'), 'w')
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + '/.config', XDG_RUNTIME_DIR=runtime)
        self.process = subprocess.Popen(['dbus-run-session', '--', *command], cwd=folder, env=environment,
                                        stdout=self.log, stderr=self.log, start_new_session=True)
        self.window = None
        for _ in range(200):
            found = xdotool('search', '--onlyvisible', *self.search).split()
            if found:
                self.window = int(found[-1])
                break
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        if self.window is None:
            self.stop()
            raise Failure('%s showed no window: %s' % (name, open(self.log.name).read()[-2000:]))

    def focus(self):
        xdotool('windowfocus', '--sync', self.window)
        time.sleep(0.2)

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


def find_bar(display, player):
    """The box of the subtitles' white bar in the window, found as the pixels that the next subtitle track
    turns from white to dark or back: (box, bright bytes in it when shown, when hidden, shown now)."""
    window = window_box(player.window)
    before = display.pixels(window)
    display.press(player.keys['subtitles'])
    time.sleep(1.5)
    after = display.pixels(window)
    x, y, width, height = window
    changed = [(i // 4 % width, i // 4 // width) for i in range(0, len(before), 4)
               if (white(before, i) and dark(after, i)) or (dark(before, i) and white(after, i))]
    if len(changed) < 50:
        raise Failure('%s: no subtitle bar came or went with the next subtitle track' % player.name)
    # The bar is the band of rows that most changed pixels share; a few others may change beside it (the
    # position in ZEB's status line).
    rows = {}
    for _, row in changed:
        rows[row] = rows.get(row, 0) + 1
    busy = [row for row, count in rows.items() if count >= max(rows.values()) / 2]
    columns = sorted(column for column, row in changed if min(busy) <= row <= max(busy))
    left, right = columns[len(columns) // 10], columns[-len(columns) // 10 - 1]  # its edges left out
    box = (x + left, y + min(busy), right - left + 1, max(busy) - min(busy) + 1)
    counts = [display.pixels(box).count(255)]
    display.press(player.keys['subtitles'])
    time.sleep(1.5)
    counts.append(display.pixels(box).count(255))
    display.press(player.keys['subtitles'])
    time.sleep(1.5)
    counts.append(display.pixels(box).count(255))
    shown, hidden = max(counts), min(counts)
    if shown - hidden < box[2] * box[3]:
        raise Failure('%s: the subtitle bar does not come and go with j: %s' % (player.name, counts))
    return box, shown, hidden, counts[-1] == shown


def subtitle_change(display, player, bar):
    """Presses the next-subtitles key and watches the bar until it comes or goes: (came, seconds)."""
    box, shown, hidden, _ = bar
    middle = (shown + hidden) / 2
    was_shown = display.pixels(box).count(255) > middle
    pressed = display.press(player.keys['subtitles'])
    while True:
        now_shown = display.pixels(box).count(255) > middle
        now = time.monotonic()
        if now_shown != was_shown:
            return not was_shown, now - pressed
        if now - pressed > SUBTITLE_SPACING - 0.1:
            return not was_shown, None


def one_start(display, recorder, player):
    """The changes measured on one start of a player: ([(from, to, heard, old stopped)], [(came, seen)])."""
    started = recorder.now()
    for _ in range(200):
        if recorder.sounding_since(started):
            break
        time.sleep(0.05)
    else:
        raise Failure('%s: no sound reached the sink' % player.name)
    time.sleep(1.0)
    player.focus()
    bar = find_bar(display, player)
    # Each key at a time of its own within a frame (40 ms) and the sound's chunks: at a steady pace all the
    # changes of one start would wait alike for the next frame.
    presses = []
    for _ in range(SWITCHES):
        time.sleep(random.uniform(0, 0.04))
        presses.append(display.press(player.keys['audio']))
        time.sleep(AUDIO_SPACING)
    subtitles = []
    for _ in range(SWITCHES):
        time.sleep(random.uniform(0, 0.04))
        subtitles.append(subtitle_change(display, player, bar))
        time.sleep(max(0, SUBTITLE_SPACING - (subtitles[-1][1] or SUBTITLE_SPACING)))
    samples, arrivals = recorder.samples()
    audio = [heard_after(samples, arrivals, pressed, pressed + AUDIO_SPACING - 0.05) for pressed in presses]
    return audio, subtitles


def milliseconds(values):
    return ', '.join('-' if v is None else '%.0f' % (v * 1000) for v in values)


def median(values):
    known = [v for v in values if v is not None]
    # A change never heard or seen counts as the slowest.
    return statistics.median([v if v is not None else math.inf for v in values]) if known else math.inf


def run(zeb, starts, work):
    processes = []
    try:
        make_film(work)
        start_sound_server(work, processes)
        recorder = Recorder(processes)
        display = Display()
        figures = {name: {'audio': [], 'stopped': [], 'subtitles on': [], 'subtitles off': []}
                   for name in ('zeb', 'mpv')}
        for number in range(starts):
            for name in ('zeb', 'mpv'):
                player = Player(name, zeb, work, number)
                try:
                    audio, subtitles = one_start(display, recorder, player)
                finally:
                    player.stop()
                for old, new, heard, stopped in audio:
                    figures[name]['audio'].append(heard)
                    figures[name]['stopped'].append(stopped)
                for came, seen in subtitles:
                    figures[name]['subtitles on' if came else 'subtitles off'].append(seen)
                print('%s, start %d: audio %s ms (the tone before stopped at %s); subtitles on %s, off %s ms'
                      % (name, number + 1, milliseconds(a[2] for a in audio), milliseconds(a[3] for a in audio),
                         milliseconds(s for c, s in subtitles if c), milliseconds(s for c, s in subtitles if not c)),
                      flush=True)
        print()
        print('%-60s %8s %8s' % ('from the key, median of %d starts (ms)' % starts, 'zeb', 'mpv'))
        for what, label in (('audio', 'next audio track, the new tone heard (zeb b, mpv #)'),
                            ('stopped', '  the tone before stopped'),
                            ('subtitles on', 'next subtitle track, the bar shown (j)'),
                            ('subtitles off', 'next subtitle track (none), the bar gone (j)')):
            print('%-60s %8.0f %8.0f' % (label, median(figures['zeb'][what]) * 1000,
                                         median(figures['mpv'][what]) * 1000))
        print()
        for what, label in (('audio', 'zeb: next audio track until heard'),
                            ('subtitles on', 'zeb: next subtitle track until shown'),
                            ('subtitles off', 'zeb: next subtitle track (none) until gone')):
            value = median(figures['zeb'][what]) * 1000
            print('%-60s %10.2f %-3s (target at most %d ms: %s)' % (label, value, 'ms', TARGET_MS,
                                                                   'met' if value <= TARGET_MS else 'MISSED'))
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()


def main():
    zeb = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'bench', 'zeb'))
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    if not (os.access(zeb, os.X_OK) and os.path.exists(os.path.join(os.path.dirname(zeb), 'libzeb_mpv.so'))):
        sys.exit('no zeb beside its module: %s' % zeb)
    if not os.environ.get(OWN_DISPLAY):
        # An X display of its own, so that nothing else draws over the windows or takes their keys.
        os.environ[OWN_DISPLAY] = '1'
        script = os.path.join(ROOT, 'tests', 'support', 'xvfb.sh')
        os.execv(script, [script, sys.executable, '-B', os.path.abspath(__file__), zeb, str(starts)])
    print('%s, %s %s; %d starts of each program, %d changes of each kind at each' % (
        time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), sys.argv[0], ' '.join(sys.argv[1:]), starts, SWITCHES),
        flush=True)
    work = tempfile.mkdtemp(prefix='zeb-track-change-')
    try:
        run(zeb, starts, work)
    except Failure as failure:
        sys.exit('FAILED: %s' % failure)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
