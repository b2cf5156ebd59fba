#!/usr/bin/env python3
"""Writes the game's data files into data/, byte for byte as they ship: code page 437, CR LF.

    python3 data/make_data.py

The levels are drawn here with a few strokes (walls, ladders, platforms), the tunes are
written in the speaker's music language, and each sound effect is a set of FM register
values. Run it after changing anything below, then run levelcheck over data/.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp437")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


# --------------------------------------------------------------------------------------------
# Sound effects: 15 register values and the channel, as the card is programmed (zorb.sfx).
# Every effect uses the decaying (non-sustained) envelope, so it dies away by itself; sine
# waves only, since the card is never switched into its wave-select mode. Effects that can
# sound together sit on channels of their own: the explosion's steps and its tail, the two
# halves of a teleport, the low-time warning that ticks every frame.

OPL_CLOCK_HZ = 49716


def fnum_block(freq):
    for block in range(8):
        fnum = round(freq * (1 << (20 - block)) / OPL_CLOCK_HZ)
        if fnum < 1024:
            return fnum, block
    raise ValueError(freq)


def operator(mult, tl, ar, dr, sl, rr, am=0, vib=0, ksr=0, ksl=0):
    return {"20": am << 7 | vib << 6 | ksr << 4 | mult, "40": ksl << 6 | tl,
            "60": ar << 4 | dr, "80": sl << 4 | rr}


def effect(channel, freq, mod, car, feedback=0, additive=0):
    fnum, block = fnum_block(freq)
    high = block << 2 | fnum >> 8
    values = [high,                      # key off first, so the note starts afresh
              mod["20"], car["20"], mod["40"], car["40"], mod["60"], car["60"], mod["80"], car["80"],
              fnum & 0xFF, 0x00, feedback << 1 | additive, 0x00, 0x00,
              0x20 | high]               # key on last
    return "".join("&h%02X" % v for v in values) + "%4d" % channel


EFFECTS = {
    # 0: the pause dialog closes: a soft two-partial chime.
    0: effect(1, 784, operator(3, 28, 15, 6, 15, 6), operator(1, 2, 15, 6, 15, 6)),
    # 1: a key pressed in water: a wobbling low bubble.
    1: effect(2, 330, operator(1, 18, 13, 8, 15, 8, vib=1, am=1), operator(1, 2, 12, 8, 15, 8, vib=1, am=1), feedback=2),
    # 2: the dialog's choice moves: a short dry tick.
    2: effect(0, 1175, operator(2, 24, 15, 9, 15, 9), operator(1, 0, 15, 9, 15, 9)),
    # 3: a bomb supply taken (and each heart of the bonus): a bright ding.
    3: effect(1, 1568, operator(2, 26, 15, 7, 15, 7), operator(1, 0, 15, 7, 15, 7)),
    # 4: each step of an explosion (and the end of a level): a noisy thump.
    4: effect(3, 98, operator(1, 0, 15, 6, 15, 6), operator(1, 0, 15, 6, 15, 6), feedback=7),
    # 5-9: not played: a hop, a landing, a step, a door, a chirp.
    5: effect(5, 523, operator(1, 30, 15, 8, 15, 8), operator(1, 4, 15, 8, 15, 8)),
    6: effect(5, 131, operator(1, 24, 15, 8, 15, 8), operator(1, 2, 15, 8, 15, 8), feedback=3),
    7: effect(5, 196, operator(1, 36, 15, 9, 15, 9), operator(1, 4, 15, 9, 15, 9)),
    8: effect(6, 262, operator(2, 20, 13, 8, 15, 8), operator(1, 8, 13, 8, 15, 8), feedback=4),
    9: effect(6, 2637, operator(1, 32, 15, 8, 15, 8), operator(1, 4, 15, 8, 15, 8)),
    # 10: a diamond taken: a long shimmering bell.
    10: effect(5, 2093, operator(5, 22, 15, 5, 15, 5, vib=1), operator(2, 0, 15, 6, 15, 6, vib=1)),
    # 11: each diamond of the bonus: a short glassy pling.
    11: effect(0, 1319, operator(4, 24, 15, 8, 15, 8), operator(1, 0, 15, 8, 15, 8)),
    # 12: a blast hits the boss: a harsh metallic clang.
    12: effect(7, 220, operator(11, 8, 15, 6, 15, 6), operator(1, 0, 15, 7, 15, 7), feedback=5),
    # 13: a heart lost, a teleport begins: a low buzzing jolt.
    13: effect(6, 147, operator(1, 6, 15, 7, 15, 7), operator(1, 0, 15, 7, 15, 7), feedback=6),
    # 14: a teleport ends: a tone that swells in and rings off.
    14: effect(7, 880, operator(3, 18, 6, 7, 15, 7, vib=1), operator(1, 2, 6, 7, 15, 7, vib=1)),
    # 15-17: not played: a gong, a click, a low hum.
    15: effect(4, 110, operator(7, 14, 15, 4, 15, 4), operator(1, 4, 15, 5, 15, 5)),
    16: effect(0, 3136, operator(1, 36, 15, 9, 15, 9), operator(1, 2, 15, 9, 15, 9)),
    17: effect(4, 65, operator(1, 20, 12, 6, 15, 6), operator(1, 6, 12, 6, 15, 6), feedback=1),
    # 18: time running out (every frame), each second of the time bonus, the boss's wave:
    # a high, short beep that turns into a buzzing alarm when played every frame.
    18: effect(8, 1760, operator(2, 20, 15, 9, 15, 9), operator(1, 0, 15, 9, 15, 9)),
    # 19: not played: a descending-sounding low blip.
    19: effect(2, 392, operator(1, 28, 15, 8, 15, 8), operator(1, 4, 15, 8, 15, 8)),
    # 20: the blast's tail (and the end of a level): a long deep rumble.
    20: effect(4, 55, operator(1, 0, 15, 5, 15, 5), operator(1, 0, 15, 5, 15, 5), feedback=7),
    # 21-25: not played: a whistle, a knock, a zap, a cheer, a sigh.
    21: effect(7, 1976, operator(1, 36, 12, 7, 15, 7, vib=1), operator(1, 8, 12, 7, 15, 7, vib=1)),
    22: effect(3, 165, operator(3, 16, 15, 8, 15, 8), operator(1, 2, 15, 8, 15, 8)),
    23: effect(6, 587, operator(7, 10, 15, 8, 15, 8), operator(1, 2, 15, 8, 15, 8), feedback=4),
    24: effect(5, 698, operator(2, 20, 14, 6, 15, 6), operator(1, 4, 14, 6, 15, 6)),
    25: effect(2, 233, operator(1, 26, 9, 6, 15, 6), operator(1, 8, 9, 6, 15, 6)),
}

# --------------------------------------------------------------------------------------------
# Music, one file a level: every line selects background mode itself, so a line can follow
# the finale's opening tune (which leaves foreground mode in force) or a restart. Octave 2
# holds middle C: the melodies sit in octaves 2 and 3, the basses lower.

TUNES = {
    # World 1: "Ode to Joy" (Beethoven), bright and easy.
    "MEADOW.MUS": [
        "MB T150 O3 L4 EEFG GFED CCDE E.D8D2 EEFG GFED CCDE D.C8C2",
        "MB T150 O3 L4 DDEC DE8F8EC DE8F8ED CDO2G2O3 EEFG GFED CCDE D.C8C2",
    ],
    # World 2: "Frere Jacques" (traditional), as a round on one voice, then a bass answer.
    "BROOK.MUS": [
        "MB T140 O3 L4 CDEC CDEC EFG2 EFG2 L8 GAGFL4EC L8GAGFL4EC CO2GO3C2 CO2GO3C2",
        "MB T140 O2 L4 CDEC CDEC EFG2 EFG2 L8 GAGFL4EC L8GAGFL4EC CO1GO2C2 CO1GO2C2",
    ],
    # World 3: an original march for the teleport towers.
    "TOWERS.MUS": [
        "MB T132 O3 L8 GGG4 EGO4C4 O3BAG4 F4E4 DDD4 FAB4 AGF4 E2",
        "MB T132 O3 L8 CEG4 CEG4 AGFE D4G4 CEG4 O4C4O3B4 AGFD C2",
        "MB T132 O2 L8 CCG4 CCG4 FFA4 FFA4 GGB4 GGB4 O3C4O2G4 C2",
    ],
    # World 4: an original tune in a minor key for the lava cave.
    "EMBERS.MUS": [
        "MB T160 O2 L8 AO3CEA GEC4 DFA4 G#EO2B4 AO3CEA GEC4 DFED O2A2",
        "MB T160 O3 L8 EEFE DDCD CCO2BO3C O2A4E4 FFGF EEDE DCO2BG# A2",
    ],
    # World 7: an original waltz for the ice palace.
    "FROST.MUS": [
        "MB T170 O3 L4 C2E G2E F2A G2. E2G O4C2O3G A2F E2. D2F A2F G2B O4C2.",
        "MB T170 O3 L4 E2C D2O2B O3C2O2A G2. A2O3C F2E D2C O2B2O3D C2.",
    ],
    # World 6: "In the Hall of the Mountain King" (Grieg), sneaking, then faster.
    "CAVERN.MUS": [
        "MB T120 O2 L8 ABO3CDEC E4 D#O2BO3D#4 DO2A#O3D4 O2ABO3CDECEA GECEG2",
        "MB T150 O2 L8 ABO3CDEC E4 D#O2BO3D#4 DO2A#O3D4 O2ABO3CDECEA GECEG2",
        "MB T180 O3 L8 EF#GABGB4 A#F#A#4 AFA4 EF#GABGBO4E DO3BGBO4D2",
    ],
    # World 8: an original ticking tune for the clockwork maze.
    "GEARS.MUS": [
        "MB T144 MS O3 L16 CGCG CGCG DADA DADA EBEB EBEB DADA DADA",
        "MB T144 MS O3 L16 FO4CO3FO4C O3FO4CO3FO4C O3EBEB EBEB DADA DADA CGCG C4",
        "MB T144 MN O2 L8 CEGE CEGE DFAF DFAF CEGE O1BO2DFD C2",
    ],
    # World 5: an original soaring tune for the sky fortress.
    "SKYWARD.MUS": [
        "MB T126 ML O3 L4 G.A8B O4D2 O3B.A8G E2 D.E8G A.B8A G2.",
        "MB T126 ML O3 L4 G.A8B O4D2 E.D8O3B O4D2 O3B.A8G E.D8E G2.",
        "MB T126 MN O4 L8 DEDO3B AGAB O4D4O3B4 G2 EGAB O4D4C4 O3B4A4 G2",
    ],
    # World 9: an original galloping tune for the gauntlet.
    "GAUNTLET.MUS": [
        "MB T190 O3 L16 EEE8EEE8 EGB8GE8 DDD8DDD8 DF#A8F#D8 CCC8CCC8 CEG8EC8 O2BBB8B8O3D#8 E4",
        "MB T190 O3 L16 AAA8AAA8 AO4CE8CO3A8 GGG8GGG8 GBO4D8O3BG8 F#F#F#8F#F#F#8 F#AB8AF#8 EEE8D#8O2B8 O3E4",
    ],
    # The last world: "Dies irae" (plainchant) over a pounding bass, then the organ's cry.
    "THRONE.MUS": [
        "MB T110 MN O2 L4 FEFD EC D2 FFGF ED E2 FEFD EC D2 FFGF ED D2",
        "MB T140 MS O1 L8 DDDD DDDD CCCC CCCC O0A#A#A#A# AAAA DDDD D2",
        "MB T120 ML O3 L16 AGA8 GFEDC#8 D4 P8 O2AGA8 GFEDC#8 D4 P8 O1AGA8 GFEDC#8 D2",
    ],
}

SETTINGS = ["Zorb", "Sound", "ON", "Effects", "ON"]

# --------------------------------------------------------------------------------------------
# Levels. A map is drawn on the grid's own coordinates: columns 1 to 78, rows 2 to 22 (row 2 is
# the file's first map line). "0" is open; in the strokes below a blank stands for it, "o" for
# the bomb supply and "|" for the spikes, so the pictures stay readable here.

BOMB = "\u00f3"    # the bomb supply, code 0xA2
SPIKE = "\u2502"   # spikes, code 0xB3
SHORTHAND = {" ": "0", "o": BOMB, "|": SPIKE}


class Map:
    def __init__(self, wall="3"):
        self.cells = {(c, r): "0" for c in range(1, 79) for r in range(2, 23)}
        self.h(2, 1, 78, wall)
        self.h(22, 1, 78, wall)
        self.v(1, 2, 22, wall)
        self.v(78, 2, 22, wall)

    def put(self, col, row, code):
        assert 1 <= col <= 78 and 2 <= row <= 22, (col, row)
        self.cells[(col, row)] = SHORTHAND.get(code, code)

    def h(self, row, c1, c2, code):
        for c in range(c1, c2 + 1):
            self.put(c, row, code)

    def v(self, col, r1, r2, code):
        for r in range(r1, r2 + 1):
            self.put(col, r, code)

    def box(self, c1, r1, c2, r2, code):
        for r in range(r1, r2 + 1):
            self.h(r, c1, c2, code)

    def text(self, col, row, text):
        for i, code in enumerate(text):
            self.put(col + i, row, code)

    def ladder(self, col, top, bottom, code="+"):
        """A climbing column from the row a player stands on above down to the one below."""
        self.v(col, top, bottom, code)

    def lines(self):
        return ["".join(self.cells[(c, r)] for c in range(1, 79)) for r in range(2, 23)]


def level_file(world, level, background, music, start):
    col, row = start
    lines = level.lines() + [" %d " % background, " 0 ", music, " %d " % col, " %d " % row]
    write("%03dLEV.DAT" % world, lines)


def world1():
    """Green Hills: walk, hop, climb; two walkers and a supply of bombs."""
    m = Map()
    m.h(21, 2, 77, "1")
    m.text(3, 3, " .      .          .            .        .         .          .     ")
    m.put(6, 20, "H")
    m.h(20, 10, 13, "1")
    m.box(14, 19, 17, 20, "1")
    m.put(16, 18, "W")
    m.put(24, 20, "o")
    m.put(32, 20, "S")
    m.h(13, 28, 56, "1")
    m.ladder(40, 12, 20)
    m.put(50, 12, "S")
    m.put(55, 12, "X")
    m.h(10, 17, 24, "1")
    m.h(7, 5, 13, "1")
    m.put(7, 6, "Z")
    m.put(12, 6, "o")
    m.box(58, 19, 59, 20, "1")
    m.box(60, 17, 64, 20, "1")
    m.box(70, 18, 71, 20, "1")
    m.put(75, 20, "Y")
    return m


def world2():
    """The Brook: sink through water, climb out on vines, a one-way tunnel, a bobbing star and
    a teleporter home."""
    m = Map()
    m.box(2, 15, 77, 21, "1")
    m.text(2, 3, ".        .           .          .            .        .           .   ")
    m.box(12, 15, 21, 21, "~")
    m.v(22, 14, 21, "[")
    m.put(16, 21, "W")
    m.put(8, 14, "o")
    # The tunnel: in through a shaft at the far end, back along it past a gate that lets
    # nobody return, and out by the teleporter at its near end, up to a ledge over the start.
    m.v(70, 15, 18, "0")
    m.box(28, 19, 70, 20, "0")
    m.v(60, 19, 20, "<")
    m.put(50, 20, "S")
    m.put(40, 20, "o")
    m.put(31, 20, "X")
    m.put(28, 20, "I")
    m.h(6, 2, 5, "1")
    m.put(3, 5, "O")
    # The surface: a star over the path, steps up to the high ledges.
    m.put(41, 11, "*")
    m.h(12, 46, 50, "1")
    m.h(9, 53, 60, "1")
    m.put(58, 8, "Y")
    m.put(55, 8, "S")
    m.h(9, 65, 66, "2")
    m.box(72, 10, 76, 14, "2")
    m.put(75, 9, "Z")
    m.text(62, 14, "PPPPP")
    return m


def world3():
    """The Towers: four floors climbed end to end, a teleporter into a sealed vault, a chaser."""
    m = Map()
    m.h(21, 2, 77, "3")
    m.h(17, 2, 77, "2")
    m.h(12, 2, 77, "2")
    m.h(7, 2, 58, "2")
    m.ladder(75, 16, 20)
    m.v(4, 11, 16, "]")
    m.v(3, 11, 16, "[")
    m.ladder(56, 6, 11)
    # Ground floor.
    m.put(20, 20, "S")
    m.put(46, 20, "S")
    m.put(33, 20, "o")
    m.put(70, 20, "W")
    m.box(60, 19, 61, 20, "4")
    # First floor, walked right to left.
    m.put(60, 16, "S")
    m.put(30, 16, "S")
    m.put(12, 16, "X")
    m.h(15, 36, 40, "4")
    # Second floor: the teleporter into the vault.
    m.put(40, 11, "I")
    m.put(25, 11, "S")
    m.put(66, 11, "o")
    m.put(72, 11, "Y")
    # Top floor and the vault: its only door is the teleporter; it is left by a drop.
    m.box(59, 3, 77, 7, "2")
    m.box(61, 4, 75, 6, "0")
    m.put(62, 5, "O")
    m.put(73, 6, "Z")
    m.put(76, 7, "0")
    m.put(76, 6, "0")
    m.put(76, 5, "0")
    m.put(20, 5, "=")
    m.put(10, 6, "o")
    m.text(30, 4, "H   H   H")
    return m


def world4():
    """Embers: lava pits to jump, spikes overhead, rovers circling the halls."""
    m = Map()
    for row in (15, 9):
        m.h(row, 2, 77, "3")
    for c1, c2 in ((14, 17), (30, 34), (50, 53), (64, 66)):
        m.h(21, c1, c2, "^")
    for col in (23, 42, 59):
        m.put(col, 16, "|")
    m.ladder(76, 14, 20)
    m.put(70, 20, "W")
    m.put(40, 20, "S")
    m.put(8, 20, "H")
    m.put(25, 20, "o")
    # First floor, right to left: lava lips over holes down to the ground.
    m.h(15, 56, 58, "^")
    m.h(15, 36, 37, "^")
    for col in (20, 47, 66):
        m.put(col, 10, "|")
    m.put(30, 10, "?")
    m.put(60, 14, "S")
    m.put(18, 14, "S")
    m.put(6, 14, "X")
    m.box(26, 13, 27, 14, "4")
    m.ladder(3, 8, 14)
    # Top hall, left to right, to the pedestal.
    m.put(45, 3, "?")
    m.put(38, 8, "Y")
    m.h(8, 30, 33, "^")
    m.h(8, 52, 55, "^")
    m.box(70, 5, 76, 8, "3")
    m.box(62, 7, 64, 8, "4")
    m.put(73, 4, "Z")
    m.put(12, 8, "o")
    m.put(20, 8, "S")
    return m


def world7():
    """Frost: ice floors climbed there and back, one-way gates, stars and a chaser."""
    m = Map(wall="5")
    for row in (17, 12, 7):
        m.h(row, 2, 77, "5")
    m.ladder(76, 16, 20)
    m.ladder(3, 11, 16)
    m.ladder(76, 6, 11)
    # Ground: out to the right, a gate that lets nobody back.
    m.v(30, 18, 20, "<")
    m.put(20, 20, "W")
    m.put(10, 20, "o")
    m.put(45, 20, "S")
    m.put(60, 20, "S")
    m.box(50, 19, 52, 20, "2")
    m.put(40, 18, "*")
    # First floor: right to left, with a gate one can only pass going left.
    m.v(40, 13, 16, "<")
    m.put(70, 13, "*")
    m.put(55, 16, "S")
    m.put(25, 16, "S")
    m.put(48, 16, "X")
    m.box(14, 15, 16, 16, "2")
    m.put(15, 14, "o")
    # Second floor: back to the right, under a chaser.
    m.put(35, 8, "=")
    m.put(20, 11, "S")
    m.put(50, 11, "S")
    m.box(60, 10, 62, 11, "2")
    m.put(70, 11, "Y")
    # Top floor: all the way back to the left corner.
    m.put(60, 6, "S")
    m.put(30, 6, "S")
    m.put(45, 3, "*")
    m.box(8, 5, 12, 6, "2")
    m.put(4, 6, "Z")
    m.put(50, 6, "o")
    m.text(15, 3, ".   .   .   .")
    return m


def world6():
    """The Cavern: winding caves full of walkers, vines, and a teleporter back to the start."""
    m = Map()
    m.box(2, 3, 77, 21, "1")
    # Caves carved out of the rock, from the entrance at the top left.
    m.box(2, 3, 20, 5, "0")
    m.box(18, 6, 20, 8, "0")
    m.box(3, 9, 60, 11, "0")
    # A vault over the first walker's cave, under the entrance's floor, so a bomb thrown
    # there has room for its arc.
    m.box(8, 7, 17, 8, "0")
    m.box(58, 12, 60, 14, "0")
    m.box(8, 15, 76, 17, "0")
    m.box(8, 18, 10, 20, "0")
    m.box(10, 19, 76, 20, "0")
    m.box(74, 3, 76, 18, "0")
    m.v(75, 3, 18, "]")
    m.box(30, 3, 72, 6, "0")
    m.put(73, 4, "0")
    m.put(73, 5, "0")
    m.put(10, 5, "S")
    m.put(5, 5, "o")
    m.put(35, 11, "S")
    m.put(50, 11, "S")
    m.put(3, 11, "W")
    m.put(10, 11, "S")
    m.put(45, 11, "o")
    m.put(30, 17, "S")
    m.put(50, 17, "S")
    m.put(66, 17, "S")
    m.put(12, 17, "X")
    m.box(40, 16, 41, 17, "3")
    m.put(30, 20, "S")
    m.put(55, 20, "S")
    m.put(20, 20, "o")
    m.put(70, 20, "Y")
    m.box(45, 19, 46, 20, "3")
    # The upper hall, reached by the vine; the teleporter takes the player back to the start.
    m.put(40, 6, "S")
    m.put(55, 6, "S")
    m.put(32, 6, "Z")
    m.put(36, 3, "I")
    m.put(3, 3, "O")
    m.h(6, 62, 64, "3")
    return m


def world8():
    """Clockwork: five floors walked end to end, and gates that let nobody turn back."""
    m = Map(wall="2")
    for row in (18, 14, 10, 6):
        m.h(row, 2, 77, "2")
    m.ladder(76, 17, 21)
    m.ladder(3, 13, 17)
    m.ladder(76, 9, 13)
    m.ladder(3, 5, 9)
    m.put(20, 21, "S")
    m.put(50, 21, "S")
    m.put(64, 21, "W")
    m.put(30, 21, "o")
    m.v(56, 19, 21, ">")
    m.put(60, 17, "S")
    m.put(20, 17, "S")
    m.put(8, 17, "o")
    m.put(45, 17, "X")
    m.v(25, 15, 17, "<")
    # A grate over the beat of the walker penned behind the gate: a bomb thrown on its floor
    # has room there for its arc.
    m.h(14, 16, 27, "+")
    m.put(30, 11, "?")
    m.put(58, 13, "S")
    m.put(70, 13, "o")
    m.v(50, 11, 13, ">")
    m.put(66, 13, "Y")
    m.put(50, 7, "=")
    m.put(60, 9, "S")
    m.put(35, 9, "S")
    m.v(20, 7, 9, "<")
    m.put(10, 9, "o")
    m.put(40, 3, "*")
    m.put(60, 3, "*")
    m.put(74, 5, "Z")
    m.h(5, 70, 72, "4")
    m.box(73, 3, 77, 4, "0")
    return m


def world5():
    """The Sky Fortress: islands over the void, where a missed jump is the last one."""
    m = Map(wall="3")
    m.h(22, 2, 77, "0")
    m.text(2, 3, ".    .     .     .      .     .    .     .      .     .     .     . ")
    islands = [(2, 8, 21), (12, 16, 20), (20, 25, 19), (29, 33, 21), (37, 44, 20), (48, 52, 18),
               (56, 62, 20), (66, 71, 19), (74, 77, 21)]
    for c1, c2, row in islands:
        m.h(row, c1, c2, "1")
    m.put(4, 20, "o")
    m.put(23, 18, "S")
    m.put(40, 19, "S")
    m.put(76, 20, "W")
    m.put(59, 19, "S")
    m.put(44, 14, "?")
    # The upper chain, climbed from the right and crossed back to the left.
    m.ladder(72, 12, 18)
    m.h(13, 60, 71, "3")
    m.h(12, 50, 55, "3")
    m.h(13, 38, 45, "3")
    m.h(11, 28, 33, "3")
    m.h(13, 16, 23, "3")
    m.h(10, 4, 11, "3")
    m.put(65, 12, "S")
    m.put(42, 12, "X")
    m.put(30, 10, "S")
    m.put(20, 12, "o")
    m.put(6, 9, "Y")
    m.put(36, 6, "*")
    m.put(14, 8, "*")
    # The top: from the far left up a vine and out to the right along the battlements.
    m.v(3, 5, 9, "[")
    m.h(6, 4, 20, "3")
    m.h(5, 26, 34, "3")
    m.h(6, 40, 48, "3")
    m.h(5, 54, 60, "3")
    m.h(6, 66, 76, "3")
    m.put(30, 4, "=")
    m.put(70, 5, "S")
    m.put(75, 5, "Z")
    return m


def world9():
    """The Gauntlet: every trick of the worlds before it, on five floors walked end to end."""
    m = Map()
    for row in (18, 14, 10, 6):
        m.h(row, 2, 77, "3")
    m.ladder(76, 17, 21)
    m.ladder(3, 13, 17)
    m.ladder(76, 9, 13)
    m.ladder(3, 5, 9)
    # Ground: lava, a pool climbed out of on a vine, a gate, a walker and a rover.
    m.h(21, 12, 14, "^")
    m.box(23, 20, 23, 21, "3")
    m.box(24, 20, 31, 21, "~")
    m.v(32, 19, 21, "]")
    m.box(33, 20, 33, 21, "3")
    m.put(27, 21, "W")
    m.v(45, 19, 21, ">")
    m.h(21, 52, 55, "^")
    m.put(40, 21, "S")
    m.put(62, 21, "S")
    m.put(8, 21, "o")
    m.put(66, 19, "?")
    m.put(58, 19, "|")
    # First floor, right to left: a teleporter back to the start for the careless.
    m.put(60, 17, "S")
    m.put(40, 17, "S")
    m.put(20, 17, "S")
    m.h(17, 47, 49, "^")
    m.put(10, 17, "X")
    m.put(25, 17, "o")
    m.put(66, 17, "I")
    m.put(5, 21, "O")
    m.v(35, 15, 17, "<")
    m.put(30, 15, "*")
    # Second floor, left to right: spikes overhead, a chaser.
    m.put(15, 13, "S")
    m.put(45, 13, "S")
    m.put(55, 11, "=")
    for col in (24, 41, 58):
        m.put(col, 11, "|")
    m.h(13, 30, 32, "^")
    m.put(50, 13, "o")
    m.box(62, 12, 63, 13, "4")
    # A grate over the beat of the walker penned between the gate and the lava below: a bomb
    # thrown across the lava has room there for its arc.
    m.h(14, 38, 49, "+")
    # Third floor, right to left: the rover's hall.
    m.put(40, 7, "?")
    m.put(60, 9, "S")
    m.put(30, 9, "S")
    m.h(9, 44, 46, "^")
    m.v(20, 7, 9, "<")
    m.put(12, 9, "Y")
    # Top floor, left to right under the stars, to the far corner.
    m.put(20, 5, "S")
    m.put(40, 5, "S")
    m.put(60, 5, "S")
    m.put(30, 3, "*")
    m.put(50, 3, "*")
    m.h(5, 44, 46, "^")
    m.box(70, 4, 71, 5, "5")
    m.put(75, 5, "Z")
    m.text(10, 3, "H")
    return m


def world10():
    """The Throne, for the last world: the boss walks the pit under a stone floor with two
    grates in it; a bomb dropped through a grate while the boss passes under it hits. Its
    waves drop walkers from four holes in the roof, who patrol the stone between the grates,
    and bomb supplies onto the two high ledges."""
    m = Map()
    for col in (24, 42, 58, 71):
        m.put(col, 2, "0")
    m.text(4, 3, ".         .        .       .        .          .        .      .  ")
    m.h(21, 2, 77, "3")
    m.h(16, 2, 77, "3")
    # The two grates, away from where the boss waits at first: the player has to be standing
    # on one, with bombs, when the boss walks under it.
    for c1 in (29, 47):
        m.h(16, c1, c1 + 2, "+")
    m.ladder(2, 15, 20)
    m.ladder(77, 15, 20)
    # The high ledges where the supplies land, reached by ladders from the grate.
    m.h(9, 2, 6, "3")
    m.h(9, 72, 77, "3")
    m.ladder(5, 8, 15)
    m.ladder(74, 8, 15)
    m.put(3, 8, "o")
    m.put(75, 8, "o")
    # Two balconies to throw from, and the walkers' landing roofs above them.
    m.h(11, 15, 30, "3")
    m.h(11, 48, 63, "3")
    m.ladder(22, 10, 15)
    m.ladder(56, 10, 15)
    m.h(6, 32, 38, "2")
    m.put(35, 5, "H")
    m.put(32, 5, "5")
    m.put(38, 5, "5")
    m.box(66, 5, 69, 5, "4")
    # Invisible kerbs keep the walkers off the far ends of the balconies: a safe place to
    # throw from, for a player who gets there first.
    m.put(17, 10, "L")
    m.put(61, 10, "R")
    m.put(60, 10, "S")
    return m


def main():
    write("zorb.sfx", [EFFECTS[n] for n in range(26)])
    write("Settings.CFG", SETTINGS)
    for name, lines in TUNES.items():
        write(name, lines)
    level_file(1, world1(), 1, "MEADOW.MUS", (3, 20))
    level_file(2, world2(), 0, "BROOK.MUS", (4, 14))
    level_file(3, world3(), 5, "TOWERS.MUS", (3, 20))
    level_file(4, world4(), 0, "EMBERS.MUS", (3, 20))
    level_file(5, world5(), 1, "SKYWARD.MUS", (3, 20))
    level_file(6, world6(), 0, "CAVERN.MUS", (4, 5))
    level_file(7, world7(), 1, "FROST.MUS", (3, 20))
    level_file(8, world8(), 5, "GEARS.MUS", (3, 21))
    level_file(9, world9(), 0, "GAUNTLET.MUS", (3, 21))
    level_file(10, world10(), 0, "THRONE.MUS", (38, 15))


if __name__ == "__main__":
    main()
