#!/usr/bin/env python3
"""polydiv --csv read back as R, pandas and spreadsheets read it.

Runs the real binary on examples/models.dat and a near unit root with
--terms=500 --csv, then reads every <name>.csv with Python's csv module: the
header, one row per lag 0..500, LF line ends, each weight equal to the .PRN
file's term within its 11 digits, and cumulative the running sum of the
weights in double.
Real process and disk: the table is what another program finds on disk.
"""

import csv
import math
import os
import pathlib
import subprocess
import sys
import tempfile

LAST_TERM = 500
NEAR_UNIT_ROOT = "#OUTPUT=near\n#N= 1\n#D= 1 -0.999\n#RUN\n#OUTPUT=alt\n#N= 1 -2\n#D= 1 0.9\n#RUN\n"


def main():
    binary, examples = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        data = out / "models.dat"
        data.write_bytes((examples / "models.dat").read_bytes() + NEAR_UNIT_ROOT.encode())
        # Standard output is a pipe: "auto" is off-screen, no picture anywhere.
        env = dict(os.environ, POLYDIV_GRAPHICS="auto")
        env.pop("POLYDIV_PLOT_DIR", None)
        # A session of its own: no terminal for the plot's wait to read.
        run = subprocess.run(
            [binary, "--choice=1", "--csv", "--terms=%d" % LAST_TERM, str(data), str(out)],
            stdin=subprocess.DEVNULL, capture_output=True, env=env, start_new_session=True,
            timeout=120, check=False)
        if run.returncode != 0:
            print("polydiv exited with %d: %r" % (run.returncode, run.stderr), file=sys.stderr)
            return 1
        names = ["ar2", "arma11", "delay", "near", "alt"]
        for name in names:
            line = ("Tabel (CSV) ligger i fil: %s.csv\n" % name).encode()
            if line not in run.stdout:
                failures.append("%s: no console line %r" % (name, line))
            failures += check_table(out / (name + ".PRN"), out / (name + ".csv"))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


def check_table(prn_path, csv_path):
    raw = csv_path.read_bytes()
    if b"\r" in raw or not raw.endswith(b"\n"):
        return ["%s: not LF line ends" % csv_path.name]
    terms = [float(line) for line in prn_path.read_bytes().decode("ascii").split("\r\n")[:-1]]
    with open(csv_path, newline="", encoding="ascii") as f:
        rows = list(csv.reader(f))
    failures = []
    if rows[0] != ["lag", "weight", "cumulative"]:
        failures.append("%s: header %r" % (csv_path.name, rows[0]))
    rows = rows[1:]
    if len(rows) != LAST_TERM + 1 or len(terms) != LAST_TERM + 1:
        return failures + ["%s: %d rows, %d terms" % (csv_path.name, len(rows), len(terms))]
    cumulative = 0.0
    for k, (row, term) in enumerate(zip(rows, terms)):
        lag, weight, step = int(row[0]), float(row[1]), float(row[2])
        cumulative += weight
        # The .PRN file rounds to 11 significant digits: half a unit of the
        # 11th is below 1e-10 of the value.
        close = weight == term if term == 0 else math.isclose(weight, term, rel_tol=1e-10)
        # The shortest form reads back as the same double, so the sums agree
        # exactly, and has as many digits as Python's shortest repr.
        shortest = digits(row[1]) == digits(repr(weight))
        if lag != k or not close or step != cumulative or not shortest:
            failures.append("%s: row %d %r, .PRN %r" % (csv_path.name, k, row, term))
    return failures


def digits(text):
    """The significant digits of a number's text."""
    mantissa = text.lstrip("-").split("e")[0].replace(".", "")
    return mantissa.strip("0") or "0"


if __name__ == "__main__":
    sys.exit(main())
