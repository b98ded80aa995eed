#!/usr/bin/env python3
"""Other players' lists as GNOME's players read and write them, through Totem's playlist parser.

Usage: totemlists.py read LIST                 prints each entry, a path or an address, one a line
       totemlists.py write FORMAT LIST PATH...   writes the paths as a list in m3u, pls or xspf
A list it cannot read or write ends it with status 1 and the reason on standard error.
"""
import sys

import gi

gi.require_version("TotemPlParser", "1.0")
from gi.repository import Gio, GLib, GObject, TotemPlParser  # noqa: E402

FORMATS = {
    "m3u": TotemPlParser.ParserType.M3U,
    "pls": TotemPlParser.ParserType.PLS,
    "xspf": TotemPlParser.ParserType.XSPF,
}


def read(path):
    parser = TotemPlParser.Parser()
    # The entries as the list gives them: a media file is not opened to see whether it is a list too.
    parser.props.recurse = False
    parser.connect("entry-parsed", lambda _parser, uri, _metadata: print(uri))
    result = parser.parse(Gio.File.new_for_path(path).get_uri(), False)
    if result != TotemPlParser.ParserResult.SUCCESS:
        sys.exit(f"Totem did not read {path}: {result.value_nick}")


def write(format_name, path, entries):
    playlist = TotemPlParser.Playlist()
    for entry in entries:
        place = playlist.append()
        uri = Gio.File.new_for_path(entry).get_uri()
        playlist.set_value(place, TotemPlParser.PARSER_FIELD_URI, GObject.Value(str, uri))
    try:
        TotemPlParser.Parser().save(playlist, Gio.File.new_for_path(path), "Lista", FORMATS[format_name])
    except GLib.Error as error:
        sys.exit(f"Totem did not write {path}: {error.message}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "read":
        read(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "write" and sys.argv[2] in FORMATS:
        write(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
