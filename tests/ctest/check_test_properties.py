#!/usr/bin/env python3
"""Every test CTest knows must run with the test environment and a timeout, so
a test that waits for something never holds the run.

Usage: check_test_properties.py CTEST (run from the build folder)."""
import json
import subprocess
import sys


def faults(test):
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    timeout = properties.get("TIMEOUT", 0)
    environment = properties.get("ENVIRONMENT", [])
    if not timeout or float(timeout) <= 0:
        yield f"{test['name']}: no TIMEOUT"
    if "HALVARO_TEST=1" not in environment:
        yield f"{test['name']}: HALVARO_TEST=1 not in ENVIRONMENT ({environment})"


def main():
    listing = subprocess.run([sys.argv[1], "--show-only=json-v1"], check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    tests = json.loads(listing)["tests"]
    if not tests:
        sys.exit("no tests listed")
    found = [fault for test in tests for fault in faults(test)]
    if found:
        sys.exit("\n".join(found))
    print(f"{len(tests)} tests, each with the test environment and a timeout")


if __name__ == "__main__":
    main()
