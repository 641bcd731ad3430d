"""Process bookkeeping for the end-to-end harness.

Everything here works from /proc, because on these machines pid 1 does not
reap orphans: a Wine process that has ended can sit as a zombie for good, so
"does the pid exist" (kill -0) says nothing about whether it still runs.
"""

import ctypes
import os
import signal
import time

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """preexec_fn: the child gets SIGKILL when the harness dies, even by SIGKILL.

    The setting survives exec, so it holds for Xvfb and for the Wine loader that
    becomes the Windows program; it is not inherited by their own children.
    """
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def state(pid):
    """The one-letter state of pid ('R', 'S', 'Z', ...), or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            stat = f.read()
    except OSError:
        return None
    # The command name may hold spaces and parentheses: the state follows the last ')'.
    return stat[stat.rindex(b")") + 2 :][:1].decode()


def start_time(pid):
    """Clock ticks since boot at which pid started; tells a reused pid apart."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            stat = f.read()
    except OSError:
        return None
    return int(stat[stat.rindex(b")") + 2 :].split()[19])


def is_running(pid):
    return state(pid) not in (None, "Z", "X")


def with_environment(name, value):
    """Pids of the live processes whose environment has name=value exactly."""
    entry = f"{name}={value}".encode()
    found = []
    for d in os.listdir("/proc"):
        if not d.isdigit() or int(d) == os.getpid():
            continue
        try:
            with open(f"/proc/{d}/environ", "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if entry in env and is_running(int(d)):
            found.append(int(d))
    return found


def kill(pid, sig=signal.SIGKILL):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def wait_until(predicate, timeout, interval=0.05):
    """Polls predicate until it returns something truthy; returns that, or None."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)
