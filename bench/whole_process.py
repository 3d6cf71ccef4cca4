#!/usr/bin/env python3
"""The whole program measured as the player meets it: start-up and memory of the real executable.

For the program's own database (656 figures) and generated ones of 20,000 and 100,000 figures,
each in a program folder with an inventory that owns every figure (prepared by bench_folder,
the generator the window benchmarks use), the script starts the real `tavrolan` with no screen
(QT_QPA_PLATFORM=offscreen, or any platform given), waits until a list has painted its first
rows (the program says so on standard error when TAVROLAN_PAINTED_NOTICE is set), reads the
resident memory from /proc/<pid>/status and ends the program. One start per folder goes first
and is not counted: it writes the day's backup and brings the files into the page cache. It also
measures the first start of a fresh folder (the executable beside the empty database file the
installation leaves), which installs the program's own database, in a new folder each time.

Reported, medians over the runs:
  start to rows painted  wall time from just before the process is started until the notice
  CPU                    CPU time of all the program's threads until then (the program's own count)
  RSS after show         VmRSS, a moment after the rows were painted
  peak RSS               VmHWM at the same moment: the most the process held while loading

The update check a fresh folder runs meets a refused connection at once (a proxy on a closed
local port), so the network is not timed; the prepared folders have it switched off.

With --baseline OTHER_TAVROLAN (an executable of another version that knows the same notice),
every case is measured for both programs, their starts taking turns, so that a machine whose
load changes meanwhile weighs on both alike.

usage: bench/whole_process.py [--build build/bench] [--runs 5] [--sizes 0,20000,100000]
                              [--baseline OTHER_TAVROLAN]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

NOTICE = "tavrolan: rows painted"


def parse_arguments():
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(source, "build", "bench"),
                        help="build folder holding tavrolan and bench/bench_folder")
    parser.add_argument("--runs", type=int, default=5, help="counted starts per case")
    parser.add_argument("--sizes", default="0,20000,100000",
                        help="figure counts, 0 for the program's own database")
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "tavrolan_whole_process"),
                        help="folder for the program folders (emptied first)")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds between the rows painted and the memory read")
    parser.add_argument("--platform", default="offscreen",
                        help="QT_QPA_PLATFORM (xcb under xvfb-run, for example)")
    parser.add_argument("--no-fresh", action="store_true", help="skip the fresh-folder starts")
    parser.add_argument("--baseline", help="another tavrolan executable measured in turn with this one")
    return parser.parse_args()


def program_environment(work, platform):
    env = dict(os.environ)
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    env.update({
        "QT_QPA_PLATFORM": platform,
        "TAVROLAN_PAINTED_NOTICE": "1",
        # The player's own settings and menus stay out of the measurement.
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_RUNTIME_DIR": home,
        "http_proxy": "http://127.0.0.1:9",
        "https_proxy": "http://127.0.0.1:9",
        "HTTPS_PROXY": "http://127.0.0.1:9",
        "no_proxy": "",
    })
    return env


def place_executable(executable, folder, name="tavrolan"):
    """The program's folder is the folder of its executable: a hard link, or a copy."""
    target = os.path.join(folder, name)
    try:
        os.link(executable, target)
    except OSError:
        shutil.copy2(executable, target)
    return target


def memory_kb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["VmHWM"]


def start_once(program, folder, env, settle, timeout=120):
    """One start: (seconds to rows painted, CPU ms, RSS KB, peak KB)."""
    started = time.perf_counter()
    process = subprocess.Popen([program], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        cpu = None
        deadline = started + timeout
        while time.perf_counter() < deadline:
            line = process.stderr.readline()
            if not line:
                raise RuntimeError(f"the program ended before its rows were painted in {folder}")
            if line.startswith(NOTICE):
                painted = time.perf_counter() - started
                cpu = float(line.split(",")[1].split()[0])
                break
        if cpu is None:
            raise RuntimeError(f"no rows painted within {timeout} s in {folder}")
        time.sleep(settle)
        rss, peak = memory_kb(process.pid)
        return painted, cpu, rss, peak
    finally:
        # Ended without saving, so that every start finds the same folder.
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        process.stderr.close()


def median_row(name, samples):
    painted = statistics.median(s[0] for s in samples) * 1000
    low = min(s[0] for s in samples) * 1000
    high = max(s[0] for s in samples) * 1000
    cpu = statistics.median(s[1] for s in samples)
    rss = statistics.median(s[2] for s in samples) / 1024
    peak = statistics.median(s[3] for s in samples) / 1024
    return (f"| {name} | {painted:,.0f} ({low:,.0f}-{high:,.0f}) | {cpu:,.0f} "
            f"| {rss:,.0f} | {peak:,.0f} |")


def main():
    args = parse_arguments()
    program = os.path.join(args.build, "tavrolan")
    preparer = os.path.join(args.build, "bench", "bench_folder")
    for needed in (program, preparer):
        if not os.access(needed, os.X_OK):
            sys.exit(f"{needed} is missing: build the targets tavrolan and bench_folder "
                     f"(cmake --build {args.build} --target tavrolan bench_folder)")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    env = program_environment(args.work, args.platform)

    programs = [("", program)] + ([("baseline: ", args.baseline)] if args.baseline else [])
    rows = []

    def report(name, samples_by_program):
        for (label, _), samples in zip(programs, samples_by_program):
            rows.append(median_row(label + name, samples))
            print(rows[-1], file=sys.stderr, flush=True)

    for figures in (int(size) for size in args.sizes.split(",")):
        folder = os.path.join(args.work, f"figures_{figures}")
        subprocess.run([preparer, folder, str(figures)], check=True)
        executables = [place_executable(path, folder, f"tavrolan{index}")
                       for index, (_, path) in enumerate(programs)]
        for executable in executables:
            start_once(executable, folder, env, 0)
        samples = [[] for _ in programs]
        for _ in range(args.runs):
            for index, executable in enumerate(executables):
                samples[index].append(start_once(executable, folder, env, args.settle))
        report("656 (own database)" if figures == 0 else f"{figures:,}", samples)
    if not args.no_fresh:
        samples = [[] for _ in programs]
        for run in range(args.runs):
            for index, (_, path) in enumerate(programs):
                folder = os.path.join(args.work, f"fresh_{index}_{run}")
                os.makedirs(folder)
                # What the installation leaves: the executable and an empty database file.
                open(os.path.join(folder, "hcfigdata.xml"), "w").close()
                samples[index].append(
                    start_once(place_executable(path, folder), folder, env, args.settle))
        report("first start of a fresh folder (656)", samples)

    load = os.getloadavg()
    print(f"\nWhole process, medians of {args.runs} ({args.platform}; load average "
          f"{load[0]:.2f} {load[1]:.2f} {load[2]:.2f} at the end)\n")
    print("| figures | start to rows painted, ms (min-max) | CPU ms | RSS after show, MB "
          "| peak RSS, MB |")
    print("|---|---|---|---|---|")
    for row in rows:
        print(row)


if __name__ == "__main__":
    main()
