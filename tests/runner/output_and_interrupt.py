"""tavelin run's standard output as a shell gives it: full, closed, read while the runs go on, and a run
ended by SIGINT or SIGTERM.

Usage: output_and_interrupt.py TAVELIN FOLDER. Writes a few programs into FOLDER and runs the command on
them; exits non-zero with a message on the first fault. Waits are long (a loaded machine is slow); nothing
depends on how fast the runs are.
"""

import os
import select
import signal
import subprocess
import sys
import time

PATIENCE = 120  # seconds a step may take before the test gives up


def record(address, data):
    fields = [len(data), address >> 8, address & 0xFF, 0] + data
    return ":" + "".join("%02X" % b for b in fields) + "%02X" % (-sum(fields) & 0xFF)


def write_program(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(record(0x8200, data) + "\n:00000001FF\n")
    return path


def read_until(fd, enough):
    """Reads from fd until enough(text) holds or the end comes; fails after PATIENCE seconds."""
    text = b""
    deadline = time.monotonic() + PATIENCE
    while not enough(text):
        left = deadline - time.monotonic()
        assert left > 0, ("no more output in %d s" % PATIENCE, text)
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        chunk = os.read(fd, 65536)
        if not chunk:
            break
        text += chunk
    return text


def full_or_closed(tavelin, files):
    for options in (["--json"], ["--csv"], [], ["--help"]):
        with open("/dev/full", "w") as full:
            run = subprocess.run([tavelin, "run"] + files + options, stdout=full, stderr=subprocess.PIPE, text=True,
                                 timeout=PATIENCE)
        assert run.returncode == 2, ("stdout full: exit 2", options, run.returncode, run.stderr)
        assert "cannot write the results: No space left on device" in run.stderr, (options, run.stderr)
    run = subprocess.run([tavelin, "run", "--json"] + files, preexec_fn=lambda: os.close(1), stderr=subprocess.PIPE,
                         text=True, timeout=PATIENCE)
    assert run.returncode == 2, ("stdout closed: exit 2", run.returncode, run.stderr)
    assert "cannot write the results: Bad file descriptor" in run.stderr, run.stderr


def interrupted(tavelin, quick, endless, jobs, signal_number):
    """The quick files' rows come while the endless last file runs; the signal keeps them and ends the run."""
    # As a shell starts a job in the foreground: SIGINT as the system has it, even where this test runs
    # in the background of a script, which ignores it (and the command leaves an ignored signal ignored).
    process = subprocess.Popen([tavelin, "run", "--json", "--jobs", jobs, "--max-instructions", "1000000000000000"] +
                               quick + [endless], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    try:
        fd = process.stdout.fileno()
        # Every quick file's row before the endless one ends: the rows are written as their runs end.
        rows = read_until(fd, lambda text: text.count(b"\n") >= len(quick))
        assert rows.startswith(b'{"file": "' + quick[0].encode()), rows
        process.send_signal(signal_number)
        rest = read_until(fd, lambda text: False)
        process.wait(timeout=PATIENCE)
    finally:
        if process.poll() is None:
            process.kill()
    output = rows + rest
    assert process.returncode == -signal_number, ("death by the signal", signal_number, process.returncode)
    assert output.endswith(b"\n"), ("no half line", output)
    lines = output.decode().splitlines()
    assert [line.split('"')[3] for line in lines] == quick, ("the rows of the quick files, in order", lines)
    errors = process.stderr.read().decode()
    assert "interrupted: the results of the first %d of %d files are written" % (len(quick), len(quick) + 1) in errors, errors


def main():
    tavelin, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    # MVI A,n / E7
    quick = [write_program(folder, "q%d.hex" % n, [0x3E, n, 0xE7]) for n in range(1, 6)]
    # NOP / JMP 8200
    endless = write_program(folder, "endless.hex", [0x00, 0xC3, 0x00, 0x82])

    full_or_closed(tavelin, quick)
    for jobs in ("1", "3"):
        for signal_number in (signal.SIGINT, signal.SIGTERM):
            interrupted(tavelin, quick, endless, jobs, signal_number)
    print("output and interrupt: full and closed output refused, rows kept by SIGINT and SIGTERM")


if __name__ == "__main__":
    main()
