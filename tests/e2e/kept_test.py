"""What ZEB keeps across the ways it ends, on the real program. A film left at 2:10 plays on from 2:10 after
"Esci", after a confirmed exit and a new start, and after SIGTERM and a new start, which also writes the
settings changed during the session; "Dall'inizio" starts it over. A playlist changed and then killed with
SIGKILL comes back at the next start, until a confirmed exit lets it go; a journal of garbage changes
nothing and is set aside. The X server going away keeps the settings and the film's place. A settings
folder on a share that no longer answers holds up a SIGTERM for no longer than ZEB's bound.
"""
import os
import re
import signal
import subprocess
import time

from zebdriver import (Zeb, answer_box, application, fail, focus_window, install, integer_record, items, key, main,
                       mpris, open_dialog, playerctl, press, settings_file, shown_windows, wait_for, walk,
                       window_titled)
from testmount import TestMount, unavailable

RESTORED = 'ZEB non era stato chiuso: la lista con le modifiche non salvate è stata ripristinata.'
EXIT = 'Eventuali modifiche non salvate verranno perse! Uscire?'
XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support', 'xvfb.sh')


def position():
    return float(playerctl('position'))


def status_line():
    app = application()
    return next((n.name for n in walk(app) if n.getRoleName() == 'label' and ' — ' in (n.name or '')), '') if app else ''


def plays_from(seconds, what):
    """The film plays, from these seconds on, and the status line says where it was resumed."""
    wait_for('the film to play (%s)' % what, lambda: playerctl('status') == 'Playing')
    started = position()
    if not seconds - 1 <= started < seconds + 3:
        fail('%s: the film starts at %.1f s, not at %.1f s' % (what, started, seconds))
    shown = 'Ripreso da %d:%02d' % divmod(int(seconds), 60)
    wait_for('"%s" in the status line (%s)' % (shown, what), lambda: status_line().endswith(shown), 5)


def leave_at(seconds):
    """The film paused at these seconds, once the media panel knows it well enough to seek in it."""
    playerctl('pause')

    def sought():
        return subprocess.run(['playerctl', '--player=zeb', 'position', str(seconds)], capture_output=True,
                              timeout=10).returncode == 0
    wait_for('the film to seek to %d s' % seconds, sought)
    wait_for('the film at %d s' % seconds, lambda: abs(position() - seconds) < 0.5)


def settings(folder):
    with open(os.path.join(folder, 'ZEBcfg.dat'), 'rb') as file:
        return file.read()


def film_resumes(folder, home):
    zeb = Zeb(folder, home, arguments=['film.mkv'], window='[ZEB] film')
    wait_for('the film', lambda: playerctl('status') == 'Playing')
    leave_at(130)
    press('Esci')
    wait_for('the viewer to close', lambda: not any(w.name.startswith('[ZEB]') for w in shown_windows()))
    subprocess.run([os.path.join(folder, 'zeb'), 'film.mkv'], cwd=folder, env=zeb.env, check=True, timeout=20)
    plays_from(130, 'after Esci')
    leave_at(130)
    playerctl('--', 'loop', 'Playlist')  # Continuo, ticked
    playerctl('stop')
    quit_confirmed(zeb)

    zeb = Zeb(folder, home, arguments=['film.mkv'], window='[ZEB] film')
    plays_from(130, 'after a confirmed exit')
    leave_at(200)
    playerctl('--', 'loop', 'None')  # Continuo, unticked during the session that SIGTERM ends
    zeb.process.send_signal(signal.SIGTERM)
    zeb.wait_for_exit()
    if integer_record(settings(folder), 2) != 0:
        fail('the settings changed before SIGTERM were not written')

    zeb = Zeb(folder, home, arguments=['film.mkv'], window='[ZEB] film')
    plays_from(200, 'after SIGTERM')
    focus_window(next(w.name for w in shown_windows() if w.name.startswith('[ZEB]')))
    key('Home')
    wait_for("Dall'inizio to start the film over", lambda: position() < 5)
    playerctl('stop')
    quit_confirmed(zeb)
    zeb = Zeb(folder, home, arguments=['film.mkv'], window='[ZEB] film')
    wait_for('the film', lambda: playerctl('status') == 'Playing')
    if position() > 3:
        fail('the film left at its beginning resumes at %.1f s' % position())
    zeb.kill()


def quit_confirmed(zeb):
    mpris('Quit')
    answer_box([EXIT], 'Sì')
    zeb.wait_for_exit()


def playlist_survives_a_kill(folder, home):
    journal = os.path.join(folder, '.ZEBlista')
    uno = os.path.join(folder, 'uno.zbl')
    zeb = Zeb(folder, home, window='ZEB - ' + uno)
    wait_for('the list of the last exit', lambda: items('Lista dei brani') == ['uno'])
    subprocess.run([os.path.join(folder, 'zeb'), '--enqueue', 'due.wav', 'tre.wav'], cwd=folder, env=zeb.env,
                   check=True, timeout=20)
    wait_for('the files added', lambda: items('Lista dei brani') == ['uno', 'due', 'tre'])
    wait_for('the journal', lambda: os.path.exists(journal), 3)
    zeb.process.kill()
    zeb.process.wait()

    zeb = Zeb(folder, home)
    answer_box([RESTORED], 'OK')
    if items('Lista dei brani') != ['uno', 'due', 'tre'] or window_titled('ZEB').name != 'ZEB':
        fail('after SIGKILL the playlist is %s under %r' % (items('Lista dei brani'), window_titled('ZEB').name))
    quit_confirmed(zeb)
    if os.path.exists(journal):
        fail('the journal outlived a confirmed exit')
    zeb = Zeb(folder, home, window='ZEB - ' + uno)
    wait_for('the list file again', lambda: items('Lista dei brani') == ['uno'])
    zeb.kill()

    with open(journal, 'wb') as garbage:
        garbage.write(b'Lista ZEB\r\n 9 \r\nnon sono un diario\r\n')
    zeb = Zeb(folder, home, window='ZEB - ' + uno)
    wait_for('the list file', lambda: items('Lista dei brani') == ['uno'])
    time.sleep(0.5)
    if open_dialog() is not None:
        fail('a journal of garbage was told of')
    aside = journal + '.illeggibile'
    if os.path.exists(journal) or not os.path.exists(aside) or open(aside, 'rb').read()[:9] != b'Lista ZEB':
        fail('the journal of garbage was not set aside whole')
    zeb.kill()


def display_lost(folder, home):
    """ZEB on an X server of its own, which goes away while the film plays."""
    server = subprocess.Popen([XVFB, '-s', '640x480'], stdout=subprocess.PIPE, text=True)
    try:
        display = server.stdout.readline().strip()
        zeb = Zeb(folder, home, arguments=['film.mkv'], window='[ZEB] film', environment={'DISPLAY': display})
        wait_for('the film', lambda: playerctl('status') == 'Playing')
        leave_at(150)
        playerctl('--', 'loop', 'Playlist')
        server.terminate()
        zeb.process.wait(10)
    finally:
        server.terminate()
        server.wait()
    if integer_record(settings(folder), 2) != 1:
        fail('the settings were not written when the X server went away')
    kept = re.search(r'film\.mkv\tposizione=([0-9.]+)', open(os.path.join(folder, '.ZEBposizioni')).read())
    if not kept or abs(float(kept.group(1)) - 150) > 0.5:
        fail('the film\'s place was not kept when the X server went away: %s' % (kept and kept.group(1)))


def main_thread_ended(process):
    """Whether the program's own thread has ended: a thread of it that waits on a share that does not
    answer keeps the process until the share answers, or goes."""
    try:
        with open('/proc/%d/stat' % process.pid) as stat:
            return stat.read().rsplit(')', 1)[1].split()[0] in ('Z', 'X')
    except FileNotFoundError:
        return True


def dead_share(home):
    """The settings beside a program on a share whose writes hang: SIGTERM ends ZEB within its bound."""
    # The leak checker stops every thread at the end of the process, and waits for ever for one that the
    # kernel holds in the share's request.
    why = unavailable() or ('detect_leaks=1' in os.environ.get('ASAN_OPTIONS', '') and
                            'the leak checker cannot end a process with a thread held by a share')
    if why:
        print('dead share: skipped, %s' % why)
        return
    with TestMount() as mount:
        folder = mount.path('zeb')
        install(os.environ['ZEB_BINARY'], folder)
        zeb = Zeb(folder, home)
        mount.set_rules([{'path': '/zeb', 'op': 'create', 'hang': True}])
        begun = time.monotonic()
        zeb.process.send_signal(signal.SIGTERM)
        wait_for('ZEB to end', lambda: main_thread_ended(zeb.process), 10)
        took = time.monotonic() - begun
    zeb.process.wait(10)
    if took > 4:
        fail('SIGTERM took %.1f s with the settings on a dead share' % took)


def run(work):
    folder = os.path.join(work, 'zeb')
    home = os.path.join(work, 'home')
    os.makedirs(home)
    install(os.environ['ZEB_BINARY'], folder)
    uno = os.path.join(folder, 'uno.zbl')
    with open(os.path.join(folder, 'ZEBcfg.dat'), 'wb') as file:
        file.write(settings_file([('wav', True), ('mkv', True)], uno))
    with open(uno, 'wb') as listed:
        listed.write(('Lista ZEB\r\n 1 \r\nuno\r\n%s/uno.wav\r\n' % folder).encode())
    for name in ('uno', 'due', 'tre'):
        subprocess.run(['ffmpeg', '-loglevel', 'error', '-f', 'lavfi', '-i', 'sine=duration=1',
                        os.path.join(folder, name + '.wav')], check=True)
    subprocess.run(['ffmpeg', '-loglevel', 'error', '-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=1:duration=400',
                    '-f', 'lavfi', '-i', 'sine=duration=400:sample_rate=8000', '-c:v', 'mpeg4', '-c:a', 'aac',
                    '-shortest', os.path.join(folder, 'film.mkv')], check=True)
    film_resumes(folder, home)
    playlist_survives_a_kill(folder, home)
    display_lost(folder, home)
    dead_share(home)


if __name__ == '__main__':
    main(run)
