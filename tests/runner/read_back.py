"""tavelin run's --json and --csv read back by Python's own json and csv readers.

Usage: read_back.py TAVELIN FOLDER. Writes a few programs into FOLDER, runs the command and checks what
the readers make of its output; exits non-zero with a message on the first fault.
"""

import csv
import io
import json
import os
import subprocess
import sys


def record(address, data):
    fields = [len(data), address >> 8, address & 0xFF, 0] + data
    return ":" + "".join("%02X" % b for b in fields) + "%02X" % (-sum(fields) & 0xFF)


def write_program(folder, name, address, data):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(record(address, data) + "\n:00000001FF\n")
    return path


def main():
    tavelin, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    files = [
        write_program(folder, "returns.hex", 0x8200, [0x3E, 0x05, 0xE7]),
        # LXI H,83F8 / MVI M,3F / INX H / MVI M,06 / JMP self
        write_program(folder, "digits.hex", 0x8200, [0x21, 0xF8, 0x83, 0x36, 0x3F, 0x23, 0x36, 0x06, 0xC3, 0x08, 0x82]),
        write_program(folder, "loops.hex", 0x8200, [0x00, 0xC3, 0x00, 0x82]),
        # a name a spreadsheet has to quote, and one with a quote for JSON
        write_program(folder, 'odd, "name".hex', 0x8200, [0xE7]),
    ]
    base = [tavelin, "run", "--max-instructions", "1000"] + files

    run = subprocess.run(base + ["--json"], capture_output=True, text=True)
    assert run.returncode == 3, ("a budget ran out: exit 3", run.returncode, run.stderr)
    lines = run.stdout.splitlines()
    assert len(lines) == 4, lines
    results = [json.loads(line) for line in lines]
    assert [os.path.basename(r["file"]) for r in results] == ["returns.hex", "digits.hex", "loops.hex", 'odd, "name".hex']
    first = results[0]
    assert list(first) == ["file", "stop", "pc", "sp", "registers", "flags", "display", "instructions", "states", "warnings",
                           "error"], list(first)
    assert first["warnings"] == [] and first["error"] is None, first
    assert first["stop"] == "monitor" and first["pc"] == "8202" and first["sp"] == "87FF", first
    assert first["registers"] == {"A": "05", "B": None, "C": None, "D": None, "E": None, "H": None, "L": None, "F": None}
    assert first["flags"] == {"CY": 0, "Z": 0, "S": 0, "P": 0}, first["flags"]
    assert first["instructions"] == 2 and first["states"] == 7, first
    digits = results[1]
    assert digits["stop"] == "self-jump" and digits["pc"] == "8208", digits
    assert digits["display"][:2] == ["3F", "06"], digits["display"]
    assert digits["registers"]["H"] == "83" and digits["registers"]["L"] == "F9", digits["registers"]
    assert results[2]["stop"] == "budget" and results[2]["instructions"] == 1000, results[2]

    run = subprocess.run(base + ["--csv", "--expect", '{"stop": "monitor"}'], capture_output=True, text=True)
    assert run.returncode == 1, ("an expectation not met: exit 1", run.returncode, run.stderr)
    rows = list(csv.DictReader(io.StringIO(run.stdout)))
    assert len(rows) == 4, rows
    assert [os.path.basename(r["file"]) for r in rows] == ["returns.hex", "digits.hex", "loops.hex", 'odd, "name".hex']
    assert rows[0]["A"] == "05" and rows[0]["B"] == "" and rows[0]["display"].split(" ")[-1] == "07", rows[0]
    assert rows[1]["display"].split(" ")[:2] == ["3F", "06"] and rows[1]["stop"] == "self-jump", rows[1]
    assert [r["met"] for r in rows] == ["yes", "no", "no", "yes"], [r["met"] for r in rows]
    assert rows[1]["differences"] == "stop is self-jump, not monitor", rows[1]

    # A file that does not load gets its row, and the others run.
    missing = os.path.join(folder, "missing.hex")
    run = subprocess.run([tavelin, "run", "--json", missing, files[0]], capture_output=True, text=True)
    assert run.returncode == 2 and run.stderr == "tavelin run: %s: there is no such file\n" % missing, run
    rows = [json.loads(line) for line in run.stdout.splitlines()]
    assert [(r["stop"], r["error"]) for r in rows] == [("not loaded", missing + ": there is no such file"), ("monitor", None)], rows
    assert rows[0]["registers"] is None and rows[0]["instructions"] == 0, rows[0]

    # Assembler warnings in both, and an error in English whatever the language of stderr.
    source = os.path.join(folder, "warns.asm")
    with open(source, "w") as f:
        f.write(" XCHG\n RST 4\n")
    typo = os.path.join(folder, "typo.asm")
    with open(typo, "w") as f:
        f.write(" MOVE A,B\n")
    run = subprocess.run([tavelin, "run", "--csv", "--lang", "ru", source, typo], capture_output=True, text=True)
    assert run.returncode == 2 and "неизвестная мнемоника" in run.stderr, run
    rows = list(csv.DictReader(io.StringIO(run.stdout)))
    assert list(rows[0])[-2:] == ["warnings", "error"], list(rows[0])
    assert rows[0]["warnings"].startswith(source + ":1:2: warning: XCHG (EB) copies H and L"), rows[0]
    assert rows[1]["stop"] == "not loaded" and rows[1]["error"] == typo + ":1:2: error: unknown mnemonic 'MOVE'", rows[1]

    # Names that are no UTF-8 map back to their files: a byte as \xE9, a backslash as \\.
    byte_name = os.path.join(folder.encode(), b"caf\xe9.hex")
    backslash_name = os.path.join(folder.encode(), b"caf\\xE9.hex")
    for name in (byte_name, backslash_name):
        with open(name, "w") as f:
            f.write(record(0x8200, [0xE7]) + "\n:00000001FF\n")
    run = subprocess.run([tavelin.encode(), b"run", b"--json", byte_name, backslash_name], capture_output=True)
    shown = [json.loads(line)["file"] for line in run.stdout.decode().splitlines()]
    assert shown == [folder + "/caf\\xE9.hex", folder + "/caf\\\\xE9.hex"], shown
    run = subprocess.run([tavelin.encode(), b"run", b"--csv", byte_name, backslash_name], capture_output=True)
    shown = [r["file"] for r in csv.DictReader(io.StringIO(run.stdout.decode()))]
    assert shown == [folder + "/caf\\xE9.hex", folder + "/caf\\\\xE9.hex"], shown

    # A task: one row per file and case, the expected cells in their own columns.
    task = os.path.join(folder, "task.json")
    with open(task, "w") as f:
        json.dump({"cases": [{"name": "five", "expect": {"registers": {"A": "05"}, "memory": {"8300": "00"}}},
                             {"name": "any"}]}, f)
    run = subprocess.run([tavelin, "run", "--task", task, files[0], files[3], "--csv"], capture_output=True, text=True)
    rows = list(csv.DictReader(io.StringIO(run.stdout)))
    assert [(os.path.basename(r["file"]), r["case"]) for r in rows] == [
        ("returns.hex", "five"), ("returns.hex", "any"), ('odd, "name".hex', "five"), ('odd, "name".hex', "any")], rows
    assert list(rows[0])[:5] == ["file", "case", "met", "differences", "stop"] and list(rows[0])[-1] == "mem 8300", list(rows[0])
    assert rows[1]["met"] == "yes" and rows[1]["mem 8300"] == "" and rows[0]["mem 8300"] != "", rows
    run = subprocess.run([tavelin, "run", "--task", task, files[0], "--json"], capture_output=True, text=True)
    results = [json.loads(line) for line in run.stdout.splitlines()]
    assert [r["case"] for r in results] == ["five", "any"] and "memory" in results[0] and "memory" not in results[1], results

    # The readable lines and the messages follow --lang; JSON stays as it is.
    run = subprocess.run(base[:4] + [files[0], "--lang", "ru"], capture_output=True, text=True)
    assert run.returncode == 0 and "по адресу 8202" in run.stdout, run
    run = subprocess.run(base[:4] + [files[0], "--lang", "ru", "--json"], capture_output=True, text=True)
    assert json.loads(run.stdout)["stop"] == "monitor", run
    run = subprocess.run([tavelin, "run", "--lang=ru", "--jobs", "0", files[0]], capture_output=True, text=True)
    assert run.returncode == 2 and "это не целое число" in run.stderr and run.stdout == "", run
    print("read back: JSON and CSV as Python reads them")


if __name__ == "__main__":
    main()
