#!/usr/bin/env python3
"""Writes starting inputs for the fuzz targets from the world sources and the compiled game
folder: seed_corpus.py <data dir> <game dir> <corpus dir>; one sub-folder per target."""
import os
import sys

data_dir, game_dir, out = sys.argv[1:4]


def read(folder, name):
    with open(os.path.join(folder, name), 'rb') as f:
        return f.read()


def first_sections(text, start, count, marker):
    """The head of a file of sections: its first `count` sections and a closing header."""
    lines = text.split(b'\n')
    kept, seen = [], 0
    for line in lines:
        if line.startswith(start):
            seen += 1
            if seen > count:
                break
        kept.append(line)
    return b'\n'.join(kept) + b'\n' + marker


def split_input(first, second):
    return bytes([len(first) & 255, len(first) >> 8]) + first + second


seeds = {
    'key_script': [b'"Hello" enter wait:500 key:27 # a comment\nup down left right del space bksp tab\n',
                   b'"\\"quoted\\" \\\\" key:255 wait:0\n'],
    'tile_set': [read(game_dir, 'KRZ-TILE.DAT')],
    'map_file': [split_input(read(game_dir, 'KRZ-MAP.DAT'), read(game_dir, 'KRZ-CHK.DAT'))],
    'portrait': [bytes([1 + n]) + first_sections(read(game_dir, 'krz-ret.dat'), b'[', 3, b'[-1]\r\n')
                 for n in (0, 2)],
    'dialogue': [bytes([1 + n]) + read(game_dir, 'krz-tex1.dat') for n in (0, 7, 100)],
    'save_file': [('Empty     ' + '\u00c7' * 10 + '-((#\r\n').encode('cp437') * 5,
                  b'Hero      \x80\xff\x81\x80\x80\x80\x80\x80\x80\x80-((\x2e\r\n' +
                  ('Empty     ' + '\u00c7' * 10 + '-((#\r\n').encode('cp437') * 4],
    'datac': [bytes([0]) + read(data_dir, 'tiles.txt'),
              bytes([1]) + split_input(read(data_dir, 'screens.txt'), read(data_dir, 'legend.txt')),
              bytes([2]) + first_sections(read(data_dir, 'portraits.txt'), b'portrait ', 3, b''),
              bytes([3]) + read(data_dir, 'dialogues_en.txt'),
              bytes([4]) + read(game_dir, 'KRZ-TILE.DAT'),
              bytes([5]) + split_input(read(game_dir, 'KRZ-MAP.DAT'), read(game_dir, 'KRZ-CHK.DAT')),
              bytes([6]) + first_sections(read(game_dir, 'krz-ret.dat'), b'[', 3, b'[-1]\r\n'),
              bytes([7]) + read(game_dir, 'krz-tex1.dat')],
}

for target, inputs in seeds.items():
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    for i, data in enumerate(inputs):
        with open(os.path.join(folder, 'seed%d' % i), 'wb') as f:
            f.write(data)
