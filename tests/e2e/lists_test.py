"""Lists from elsewhere on the real program. A list saved by the Windows program, read at start-up, finds
its files under the home folder after they moved there: the question is answered, the list is saved with
the files found, the one not found stays greyed, and the playlist plays from the file found. An M3U handed
over from a file manager, whose files moved too, is loaded as the current list, its address of another
machine told and left out; the files found are used, the M3U itself is left as it was, and the playlist
plays. The playlist's context menu exports the list as XSPF through the desktop's file dialog.
"""
import os
import subprocess

from zebdriver import (Zeb, answer_box, click, dialog, fail, find, focus_window, install, items, key, main, playerctl,
                       settings_file, type_text, wait_for, walk, window_titled, write_sound)

WINDOWS_LIST = ('Lista ZEB\r\n 3 \r\nAlbachiara\r\nVita spericolata\r\nPerché\r\n'
                'C:\\Musica\\Vasco\\Albachiara.wav\r\nC:\\Musica\\Vasco\\Vita spericolata.wav\r\n'
                'C:\\Musica\\Perché.wav\r\n').encode('cp1252')


def url_playing():
    """The address of what the media panel is told plays; nothing before it knows."""
    done = subprocess.run(['playerctl', '--player=zeb', 'metadata', 'xesam:url'], capture_output=True, text=True,
                          timeout=10)
    return done.stdout.strip()


def plays(path, what):
    playerctl('play')
    wait_for('%s to play' % what, lambda: playerctl('status') == 'Playing')
    wanted = 'file://' + path.replace(' ', '%20')
    try:
        wait_for('%s to play' % what, lambda: url_playing() == wanted, 10)
    except Exception:
        fail('%s plays %r, not %r' % (what, url_playing(), wanted))
    playerctl('stop')


def missing_look(name):
    """Whether the playlist's entry tells screen readers that its file is missing."""
    entry = next(n for n in walk(find('Lista dei brani')) if n.name == name)
    return entry.description == 'file non trovato'


def windows_list(folder, home):
    vasco = os.path.join(folder, 'Vasco.zbl')
    zeb = Zeb(folder, home, window='ZEB - ' + vasco)
    answer_box(['Dei 3 brani della lista che non si trovano, 2 sono stati ritrovati, per lo più in %s.\n'
                'Usare i file ritrovati?' % home], 'Sì')
    found = os.path.join(home, 'Musica', 'Vasco', 'Albachiara.wav')

    def saved():
        with open(vasco, 'rb') as file:
            return file.read().decode('utf-8').split('\r\n')[5] == found
    wait_for('the list saved with the files found', saved)
    if items('Lista dei brani') != ['Albachiara', 'Vita spericolata', 'Perché']:
        fail('the display names changed: %s' % items('Lista dei brani'))
    if not missing_look('Perché') or missing_look('Albachiara'):
        fail('the entry not found does not look missing, or a found one does')
    plays(found, 'the list found again')
    return zeb


def moved_m3u(folder, home, zeb):
    old = os.path.join(folder, 'vecchia')
    os.makedirs(old)
    m3u = os.path.join(old, 'Liga.m3u')
    content = ('#EXTM3U\n#EXTINF:212,Ligabue - Certe notti\n/media/vecchio/Musica/Liga/Certe notti.wav\n'
               'http://radio.example/diretta\n#EXTINF:180,Ligabue - Balliamo sul mondo\n'
               '../vecchio/Musica/Liga/Balliamo sul mondo.wav\n').encode()
    with open(m3u, 'wb') as file:
        file.write(content)
    zeb.hand_over(m3u)
    answer_box(['Una voce della lista indica un file su un altro computer e non è stata caricata: ZEB apre '
                'soltanto file locali.'], 'OK')
    answer_box(['Dei 2 brani della lista che non si trovano, 2 sono stati ritrovati, per lo più in %s.\n'
                'Usare i file ritrovati?' % home], 'Sì')
    window_titled('ZEB - ' + m3u)
    if items('Lista dei brani') != ['Certe notti', 'Balliamo sul mondo']:
        fail('the M3U read as %s' % items('Lista dei brani'))
    wait_for('the entries found', lambda: not missing_look('Certe notti'))
    with open(m3u, 'rb') as file:
        if file.read() != content:
            fail('the M3U was written over')
    plays(os.path.join(home, 'Musica', 'Liga', 'Certe notti.wav'), 'the M3U found again')


def exported(folder):
    """Exported through the context menu and the desktop's file dialog, typed as a user types."""
    focus_window(window_titled('ZEB - ').name)
    click(find('Lista dei brani'), at=(10, 10), button=3)
    key('Down', 'Down', 'Return')
    dialog('Esporta lista')
    target = os.path.join(folder, 'Liga.xspf')
    key('ctrl+a')
    type_text(target)
    key('Return')
    wait_for('the XSPF written', lambda: os.path.exists(target))
    with open(target, encoding='utf-8') as file:
        written = file.read()
    if 'Certe%20notti.wav</location>' not in written or '<title>Certe notti</title>' not in written:
        fail('the XSPF holds:\n' + written)


def run(work):
    folder = os.path.join(work, 'zeb')
    home = os.path.join(work, 'home')
    install(os.environ['ZEB_BINARY'], folder)
    for name in ('Musica/Vasco/Albachiara.wav', 'Musica/Vasco/Vita spericolata.wav', 'Altro/Albachiara.wav',
                 'Musica/Liga/Certe notti.wav', 'Musica/Liga/Balliamo sul mondo.wav'):
        os.makedirs(os.path.dirname(os.path.join(home, name)), exist_ok=True)
        write_sound(os.path.join(home, name), seconds=5)
    with open(os.path.join(folder, 'Vasco.zbl'), 'wb') as file:
        file.write(WINDOWS_LIST)
    with open(os.path.join(folder, 'ZEBcfg.dat'), 'wb') as file:
        file.write(settings_file([('wav', True)], os.path.join(folder, 'Vasco.zbl')))
    zeb = windows_list(folder, home)
    moved_m3u(folder, home, zeb)
    exported(folder)
    zeb.kill()


if __name__ == '__main__':
    main(run)
