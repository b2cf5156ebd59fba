#!/usr/bin/env python3
"""What the real runner costs while it waits: CPU, peak memory and start-up time of `world`.

  probe.py terminal-paused WORLD GAMEDIR   world in a pseudo-terminal, the Esc dialog open
  probe.py window WORLD GAMEDIR            world in a window under its own Xvfb, playing, then paused
  probe.py window-busy WORLD GAMEDIR       the same on a level where every cell is an actor: world 1's
                                          level with every cell inside its walls one of the four
                                          actors in turn (GAMEDIR's 001LEV.DAT is replaced)
  probe.py window-stars WORLD GAMEDIR      the busiest of all: every cell a star, each of which takes
                                          a colour of its own every frame
  probe.py launcher-window ZORB GAMEDIR    the same level started from zorb, in the launcher's window
                                          (zorb and world together)
  probe.py alt-enter WORLD ZORB GAMEDIR    Alt+Enter 5 times in play, in world's own window and in
                                          the launcher's: the waits it held up past a frame (the
                                          recorded demo's jump lines)
  probe.py startup WORLD GAMEDIR [RUNS]    start to first frame in a pseudo-terminal, RUNS times
  probe.py replay ZORBSIM DEMO [RUNS]      `zorbsim --replay DEMO` against `zorbsim --version` (the
                                          process's start and end alone), RUNS times each by turns:
                                          the replay's own work is the difference

CPU is read from /proc/PID/stat (user + system time of all threads) over a few seconds and
given as a share of one core; peak memory is VmHWM. Nothing here passes or fails: it prints
figures. GAMEDIR must hold the game's data and a TEMP.DAT for world 1; TEMP.DAT is put back
before every start.
"""
import ctypes
import glob
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAMPLE_SECONDS = 5.0
SETTLE_SECONDS = 2.0
TICKS = os.sysconf("SC_CLK_TCK")
BORDER = "\u2592".encode()  # the level's border blocks: 194 of them on world 1's first frame
BORDER_CELLS = 194


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Drain:
    """Reads what the program writes to its terminal, so it never blocks on a full pty."""

    def __init__(self, fd):
        self.fd = fd
        self.bytes = bytearray()

    def run(self, seconds):
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    self.bytes += os.read(self.fd, 65536)
                except OSError:
                    return


def cpu_share(pid, seconds, wait):
    before, t0 = cpu_seconds(pid), time.monotonic()
    wait(seconds)
    return 100.0 * (cpu_seconds(pid) - before) / (time.monotonic() - t0)


def restore(gamedir):
    shutil.copyfile(os.path.join(gamedir, "TEMP.ORIG"), os.path.join(gamedir, "TEMP.DAT"))


def spawn_in_pty(world, gamedir, term):
    restore(gamedir)
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(gamedir)
        os.environ["TERM"] = term
        os.environ.pop("ZORB_DISPLAY", None)
        os.execv(world, [world, "/ZVR"])
    import fcntl, struct, termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.kill(pid, signal.SIGWINCH)
    return pid, fd


def stop(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)


def terminal_paused(world, gamedir):
    pid, fd = spawn_in_pty(world, gamedir, "xterm-256color")
    drain = Drain(fd)
    drain.run(SETTLE_SECONDS)
    os.write(fd, b"\x1b")
    drain.run(1.0)
    share = cpu_share(pid, SAMPLE_SECONDS, drain.run)
    stop(pid)
    print(f"terminal, paused (Esc dialog): {share:.2f} % of a core")


def startup(world, gamedir, runs):
    times = []
    for _ in range(runs):
        t0 = time.monotonic()
        pid, fd = spawn_in_pty(world, gamedir, "linux")  # no REP: every border block is written out
        seen = bytearray()
        while seen.count(BORDER) < BORDER_CELLS:
            ready, _, _ = select.select([fd], [], [], 5.0)
            if not ready:
                break
            seen += os.read(fd, 65536)
        times.append((time.monotonic() - t0) * 1000)
        stop(pid)
        os.close(fd)
    times.sort()
    median = times[len(times) // 2] if len(times) % 2 else (times[len(times) // 2 - 1] + times[len(times) // 2]) / 2
    slow = sum(1 for t in times if t >= 30)
    print(f"start-up to first frame, {runs} runs: median {median:.1f} ms, max {times[-1]:.1f} ms, "
          f"{slow} runs at 30 ms or more")


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def replay(zorbsim, demo, runs):
    timed = {"--version": [], "--replay": []}
    for _ in range(runs):
        for option, args in (("--version", ["--version"]), ("--replay", ["--replay", demo])):
            t0 = time.perf_counter()
            status = subprocess.run([zorbsim] + args, stdout=subprocess.DEVNULL).returncode
            timed[option].append((time.perf_counter() - t0) * 1000)
            if status != 0:
                sys.exit(f"zorbsim {' '.join(args)} ended with status {status}")
    start, whole = median(timed["--version"]), median(timed["--replay"])
    print(f"zorbsim --replay {os.path.basename(demo)}, {runs} runs: median {whole:.2f} ms (fastest "
          f"{min(timed['--replay']):.2f} ms); the process alone (--version) {start:.2f} ms; the replay's own "
          f"work {whole - start:.2f} ms")


class X:
    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XFlush", "XKeysymToKeycode", "XCloseDisplay"):
            getattr(self.x11, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_ulong] if name == "XKeysymToKeycode" else [])
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open X display " + display)

    def press(self, *keysyms):
        """The keys go down in order and come up in reverse (a chord: Alt+Enter)."""
        # Without a window manager the keyboard follows the pointer: put it on the window first.
        self.xtst.XTestFakeMotionEvent(self.display, -1, 640, 512, 0)
        codes = [self.x11.XKeysymToKeycode(self.display, keysym) for keysym in keysyms]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 20)
        self.x11.XFlush(self.display)


def start_xvfb():
    """An Xvfb of our own; returns it and its display number once it takes connections."""
    number = 90 + os.getpid() % 100
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
        time.sleep(0.05)
    return xvfb, number


def busy_level(gamedir, actors):
    """World 1's level with an actor in every cell inside its walls, the kinds of `actors` in
    turn, but the start, walled in so that the player lasts. Stars take a colour of their own
    every frame: with stars alone some 700 cells change every frame."""
    path = os.path.join(gamedir, "001LEV.DAT")
    with open(path, "rb") as level:
        lines = level.read().split(b"\r\n")
    inside = [bytes([actors[(row * 76 + col) % len(actors)] for col in range(76)]) for row in range(19)]
    rows = [bytearray(b"3" * 78)] + [bytearray(b"3" + line + b"3") for line in inside] + [bytearray(b"3" * 78)]
    for line in (17, 18, 19):  # rows 19 to 21, columns 2 to 4: the start (column 3 of row 20) in walls
        rows[line][1:4] = b"3" * 3
    rows[18][2:3] = b"0"
    rows = [bytes(row) for row in rows]
    with open(path, "wb") as level:
        level.write(b"\r\n".join(rows + lines[21:]))


def window(world, gamedir):
    sockets = tempfile.mkdtemp()
    xvfb, number = start_xvfb()
    try:
        restore(gamedir)
        env = dict(os.environ, DISPLAY=f":{number}", ZORB_DISPLAY="window")
        env.pop("WAYLAND_DISPLAY", None)
        game = subprocess.Popen([world, "/ZVR"], cwd=gamedir, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        playing = cpu_share(game.pid, SAMPLE_SECONDS, time.sleep)
        X(f":{number}").press(0xFF1B)  # Esc: the pause dialog
        time.sleep(1.0)
        paused = cpu_share(game.pid, SAMPLE_SECONDS, time.sleep)
        peak = peak_mb(game.pid)
        game.terminate()
        game.wait()
        print(f"window on Xvfb, playing: {playing:.2f} % of a core")
        print(f"window on Xvfb, paused (Esc dialog): {paused:.2f} % of a core")
        print(f"window, peak memory: {peak:.1f} MB")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(sockets, ignore_errors=True)


def children(pid):
    with open(f"/proc/{pid}/task/{pid}/children") as listed:
        return [int(child) for child in listed.read().split()]


def launcher_window(zorb, gamedir):
    """A level played in the window the launcher lends the runner: both programs' CPU."""
    xvfb, number = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=f":{number}", ZORB_DISPLAY="window")
        env.pop("WAYLAND_DISPLAY", None)
        game = subprocess.Popen([zorb], cwd=gamedir, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        x = X(f":{number}")
        x.press(0xFF0D)  # Enter: New Game
        time.sleep(SETTLE_SECONDS)
        pids = [game.pid] + children(game.pid)

        def both(seconds, wait):
            before, t0 = sum(cpu_seconds(p) for p in pids), time.monotonic()
            wait(seconds)
            return 100.0 * (sum(cpu_seconds(p) for p in pids) - before) / (time.monotonic() - t0)

        playing = both(SAMPLE_SECONDS, time.sleep)
        x.press(0xFF1B)  # Esc: the pause dialog
        time.sleep(1.0)
        paused = both(SAMPLE_SECONDS, time.sleep)
        peaks = [peak_mb(p) for p in pids]
        game.terminate()
        game.wait()
        print(f"launcher's window on Xvfb, playing (zorb + world): {playing:.2f} % of a core")
        print(f"launcher's window on Xvfb, paused (zorb + world): {paused:.2f} % of a core")
        print(f"launcher's window, peak memory: zorb {peaks[0]:.1f} MB, world " +
              ", ".join(f"{peak:.1f} MB" for peak in peaks[1:]))
    finally:
        xvfb.terminate()
        xvfb.wait()


ALT, ENTER, ESC, RIGHT = 0xFFE9, 0xFF0D, 0xFF1B, 0xFF53


def jumps(demo):
    """The recorded jumps of a demo, each as the length of the wait that made it, in ms."""
    with open(demo, "rb") as recorded:
        lines = recorded.read().decode("latin-1").splitlines()
    return [(int(line.split()[2]) - int(line.split()[1])) * 1000 / 1193182 for line in lines if line.startswith("jump ")]


def alt_enter(world, zorb, gamedir):
    """Alt+Enter in play, typed five times a second apart; the level is then left ("Yes" in the
    pause dialog) so that the demo is written."""
    xvfb, number = start_xvfb()
    recordings = tempfile.mkdtemp()
    try:
        env = dict(os.environ, DISPLAY=f":{number}", ZORB_DISPLAY="window", ZORB_RECORD=recordings)
        env.pop("WAYLAND_DISPLAY", None)
        x = X(f":{number}")
        for where, command in (("world's own window", [world, "/ZVR"]), ("the launcher's window", [zorb])):
            restore(gamedir)
            own = dict(env)
            if command[0] == zorb:
                own.pop("ZORB_RECORD")  # the launcher records each level into Demos/ itself
            game = subprocess.Popen(command, cwd=gamedir, env=own, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(SETTLE_SECONDS)
            if command[0] == zorb:
                x.press(ENTER)  # New Game
                time.sleep(SETTLE_SECONDS)
            for _ in range(5):
                x.press(ALT, ENTER)
                time.sleep(1.0)
            x.press(ESC)
            time.sleep(0.5)
            x.press(RIGHT)
            x.press(ENTER)
            time.sleep(SETTLE_SECONDS)
            game.terminate()
            game.wait()
            found = glob.glob(os.path.join(recordings, "*.zvdemo")) + glob.glob(os.path.join(gamedir, "Demos", "*.zvdemo"))
            held = [f"{ms:.0f} ms" for demo in found for ms in jumps(demo)]
            print(f"Alt+Enter x5 in {where}: {len(held)} waits held up past a frame" + (f" ({', '.join(held)})" if held else ""))
            for demo in found:
                os.remove(demo)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(recordings, ignore_errors=True)


def main():
    what, world, gamedir = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if what == "terminal-paused":
        terminal_paused(world, gamedir)
    elif what == "window":
        window(world, gamedir)
    elif what == "window-busy":
        busy_level(gamedir, b"S*=?")
        window(world, gamedir)
    elif what == "window-stars":
        busy_level(gamedir, b"*")
        window(world, gamedir)
    elif what == "launcher-window":
        launcher_window(world, gamedir)
    elif what == "alt-enter":
        alt_enter(world, os.path.abspath(sys.argv[3]), os.path.abspath(sys.argv[4]))
    elif what == "startup":
        startup(world, gamedir, int(sys.argv[4]) if len(sys.argv) > 4 else 30)
    elif what == "replay":
        replay(world, gamedir, int(sys.argv[4]) if len(sys.argv) > 4 else 50)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
