"""clang-tidy on the build's sources, each checked again only when something it is made of has changed.

A source passes when clang-tidy finds nothing in it or in the headers it includes. What it is made of is its
compile command, its own text, the text of every header it included when it was last compiled (the
compiler's dependency list, as Ninja keeps it), every .clang-tidy of the tree and clang-tidy's version. A
digest of those is kept for each source that passed, in the build folder (the last few of each, so that going
back to an earlier state of the tree costs nothing); a source whose digest is among those kept is not checked
again. A fresh build folder has none, so it checks the whole tree. A source Ninja has no
dependency list for is checked every time.

usage: clang_tidy.py BUILD SOURCE REGEX CLANG_TIDY NINJA [JOBS] (NINJA empty for a build without Ninja)
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

KEPT = "clang-tidy-clean.json"
KEPT_EACH = 8


def say(text):
    print(f"clang-tidy: {text}", flush=True)


def ninja_dependencies(ninja, build):
    """Each object file's dependency list, as the compiler wrote it at its last build; stale ones left out."""
    if not ninja:
        return {}
    listing = subprocess.run([ninja, "-C", str(build), "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    dependencies = {}
    current = None
    for line in listing.splitlines():
        if line.startswith("    "):
            if current is not None:
                current.append(line.strip())
        elif line:
            target, _, state = line.partition(": #deps")
            current = [] if state.rstrip().endswith("(VALID)") else None
            if current is not None:
                dependencies[target] = current
    return dependencies


def object_of(command):
    words = shlex.split(command)
    return words[words.index("-o") + 1] if "-o" in words else None


class Digests:
    """Digests of files, each read once a run."""

    def __init__(self):
        self._seen = {}

    def of(self, path):
        if path not in self._seen:
            try:
                self._seen[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
            except OSError:
                self._seen[path] = "missing"
        return self._seen[path]


def configurations(source):
    """Every .clang-tidy of the source tree, build folders and node packages left out."""
    found = []
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = sorted(d for d in subfolders if d not in ("build", "node_modules", ".git"))
        if ".clang-tidy" in files:
            found.append(os.path.join(folder, ".clang-tidy"))
    return found


def main():
    build, source, pattern, clang_tidy, ninja = Path(sys.argv[1]), Path(sys.argv[2]), re.compile(sys.argv[3]), \
        sys.argv[4], sys.argv[5]
    jobs = int(sys.argv[6]) if len(sys.argv) > 6 else int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", os.cpu_count()))
    entries = [e for e in json.loads((build / "compile_commands.json").read_text()) if pattern.search(e["file"])]
    dependencies = ninja_dependencies(ninja, build)
    digests = Digests()

    common = hashlib.sha256()
    common.update(subprocess.run([clang_tidy, "--version"], capture_output=True, check=True).stdout)
    for config in configurations(source):
        common.update(f"{config}\0{digests.of(config)}\0".encode())
    common = common.hexdigest()

    def digest_of(entry):
        included = dependencies.get(object_of(entry["command"]))
        if included is None:
            return None
        made_of = hashlib.sha256(f"{common}\0{entry['command']}\0".encode())
        for path in [entry["file"], *included]:
            made_of.update(f"{path}\0{digests.of(path)}\0".encode())
        return made_of.hexdigest()

    kept_file = build / KEPT
    try:
        kept = json.loads(kept_file.read_text())
    except (OSError, ValueError):
        kept = {}
    current = {e["file"]: digest_of(e) for e in entries}
    to_check = sorted(f for f, d in current.items() if d is None or d not in kept.get(f, []))
    if not to_check:
        say(f"the {len(current)} sources and what they include are as in their last clean run; nothing to check")
        return 0
    what = "every source" if not kept else "the sources that changed since their last clean run"
    say(f"checking {len(to_check)} of {len(current)} sources ({what}), {jobs} at a time")

    def check(file):
        run = subprocess.run([clang_tidy, "-p", str(build), "-quiet", file], capture_output=True, text=True,
                             check=False)
        return file, run.returncode, (run.stdout + run.stderr).strip()

    failed = []
    clean = {f: d for f, d in kept.items() if f in current and isinstance(d, list)}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        running = [pool.submit(check, f) for f in to_check]
        for done, finished in enumerate(concurrent.futures.as_completed(running), start=1):
            file, status, output = finished.result()
            name = os.path.relpath(file, source)
            if status == 0:
                say(f"[{done}/{len(to_check)}] {name}")
                if current[file] is not None:
                    clean[file] = [current[file], *clean.get(file, [])][:KEPT_EACH]
            else:
                say(f"[{done}/{len(to_check)}] {name}: FAILED")
                print(output, flush=True)
                failed.append(name)
            # Kept as it goes, so a run cut short keeps what it found clean.
            temporary = kept_file.with_suffix(".tmp")
            temporary.write_text(json.dumps(clean, indent=0, sort_keys=True))
            temporary.replace(kept_file)
    if failed:
        say(f"{len(failed)} of {len(to_check)} sources have findings: {', '.join(failed)}")
        return 1
    say(f"all {len(to_check)} clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
