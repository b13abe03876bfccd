#!/usr/bin/env python3
"""Compiles every source of a configured build with clang, every warning an
error, without generating code: clang finds what GCC lets pass, and the check
costs a parse of each source instead of a second build and link.

Usage: clang-check.py BUILD_DIR [JOBS]

Reads BUILD_DIR/compile_commands.json (the GCC build, already built, so that
generated sources exist) and runs each command whose object the build made
with clang++ -fsyntax-only; targets outside the build (the benchmarks) are
left out.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


# Warning switches only GCC knows; clang refuses them as unknown.
GCC_ONLY = {"-Wno-subobject-linkage", "-Wno-maybe-uninitialized"}


def clang_command(words, file):
    args = ["clang" if file.endswith(".c") else "clang++"]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c" and word not in GCC_ONLY:
            args.append(word)
    return args + ["-fsyntax-only", "-Werror"]


def was_built(entry, words):
    output = words[words.index("-o") + 1]
    return os.path.exists(os.path.join(entry["directory"], output))


def check(job):
    entry, words = job
    result = subprocess.run(clang_command(words, entry["file"]), cwd=entry["directory"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return entry["file"], result.returncode, result.stdout


def main():
    build = sys.argv[1]
    workers = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    with open(os.path.join(build, "compile_commands.json")) as database:
        sources = [(e, shlex.split(e["command"])) for e in json.load(database)
                   if e["file"].endswith((".cpp", ".cxx", ".c"))]
    jobs = [(entry, words) for entry, words in sources if was_built(entry, words)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for source, status, output in pool.map(check, jobs):
            if status != 0 or output:
                failed += status != 0
                sys.stdout.write(output)
    print(f"clang check: {len(jobs)} sources, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
