#!/usr/bin/env python3
"""The program, its layer and its drivers look for libraries only in their
own folders and the system's, never in the folder they are started from:
built, and installed into a prefix of their own.
Usage: library_search_test.py BUILD_DIR"""

import glob
import os
import subprocess
import sys
import tempfile

failures = []


def search_path(elf):
    out = subprocess.run(["readelf", "-d", elf], capture_output=True, text=True,
                         check=True).stdout
    for line in out.splitlines():
        if "(RUNPATH)" in line or "(RPATH)" in line:
            return line.split("[", 1)[1].rsplit("]", 1)[0].split(":")
    return []


def check_search_paths(elves):
    if not elves:
        failures.append("no program, layer or driver found to check")
    for elf in elves:
        # The loader reads an empty or relative entry against the current folder.
        entries = search_path(elf)
        if any(not (entry.startswith("/") or entry.startswith("$ORIGIN")) for entry in entries):
            failures.append(f"{elf}: the search path {':'.join(entries)!r} names the current folder")


def check_loads(program, libdir):
    """Started from an empty folder, the program tries no library in it, and
    takes its layer from libdir."""
    with tempfile.TemporaryDirectory() as cwd:
        env = dict(os.environ, LD_DEBUG="libs")
        env.pop("LD_LIBRARY_PATH", None)
        run = subprocess.run([program, "--version"], cwd=cwd, env=env, capture_output=True,
                             text=True)
    if run.returncode != 0:
        failures.append(f"{program} --version: status {run.returncode}\n{run.stderr[-2000:]}")
        return
    tried = [line.split("trying file=", 1)[1] for line in run.stderr.splitlines()
             if "trying file=" in line]
    relative = [path for path in tried if not path.startswith("/")]
    if relative:
        failures.append(f"{program}: tried {len(relative)} files in the folder it was started"
                        f" from, the first {relative[0]}")
    layer = os.path.join(libdir, "libkorvanel-platform.so")
    if not any(os.path.realpath(line.split("calling init: ", 1)[1]) == os.path.realpath(layer)
               for line in run.stderr.splitlines() if "calling init: " in line):
        failures.append(f"{program}: did not load {layer}")


def main():
    build = os.path.abspath(sys.argv[1])
    check_search_paths([os.path.join(build, "korvanel")]
                       + glob.glob(os.path.join(build, "lib", "*.so"))
                       + glob.glob(os.path.join(build, "drivers", "*.DRV")))
    check_loads(os.path.join(build, "korvanel"), os.path.join(build, "lib"))

    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        libdir = glob.glob(os.path.join(prefix, "lib*", "korvanel"))
        if len(libdir) != 1:
            failures.append(f"installed: no single lib*/korvanel in {prefix}: {libdir}")
        else:
            check_search_paths([os.path.join(prefix, "bin", "korvanel")]
                               + glob.glob(os.path.join(libdir[0], "*.so"))
                               + glob.glob(os.path.join(libdir[0], "drivers", "*.DRV")))
            check_loads(os.path.join(prefix, "bin", "korvanel"), libdir[0])

    for failure in failures:
        print("FAIL", failure)
    print("PASS" if not failures else f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
