"""The installed type stubs as a caller's type checker sees them: Debian's mypy, the stubs
package found in an interpreter's site-packages (a user site under PYTHONUSERBASE), neither
MYPYPATH nor PYTHONPATH set."""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

RIGHT = """\
import array
import vxprotocols

frame = bytearray(b"123456789")
crc: int = vxprotocols.PCIExpressLCRC32(b"123456789")
crc = vxprotocols.SASCRC32(memoryview(b"12345678"))
crc = vxprotocols.InfinibandLocalICRC32(frame)
crc = vxprotocols.RapidIOCCITT(array.array("B", frame))
widths: dict[str, int] = vxprotocols.names()
version: str = vxprotocols.__version__
"""

# Each line one mistake, and the error mypy gives for it.
WRONG = [
    ('vxprotocols.PCIExpressLCRC32("123456789")', 'incompatible type "str"'),
    ('vxprotocols.InfinibandLocalICRC32(b"0123456789abcdef")', 'incompatible type "bytes"'),
    ("vxprotocols.SASCRC32()", "Too few arguments"),
    ('vxprotocols.SASCRC32(frame=b"1234")', 'Unexpected keyword argument "frame"'),
    ('text: str = vxprotocols.WiMediaCRC(b"")', 'expression has type "int", variable has type "str"'),
    ('vxprotocols.NoSuchCRC(b"")', 'Module has no attribute "NoSuchCRC"'),
]


def run_mypy(folder, source):
    user_base = folder / "user"
    # Neither the search paths of the suite nor the sanitizer's preload of the asan tree: mypy
    # is a caller's tool here, not code under test.
    unwanted = ("MYPYPATH", "PYTHONPATH", "LD_PRELOAD", "ASAN_OPTIONS")
    environment = {key: value for key, value in os.environ.items() if key not in unwanted}
    environment["PYTHONUSERBASE"] = str(user_base)
    site_packages = subprocess.run(
        [sys.executable, "-c", "import site; print(site.getusersitepackages())"],
        env=environment, check=True, capture_output=True, text=True,
    ).stdout.strip()
    target = pathlib.Path(site_packages) / "vxprotocols-stubs"
    if not target.exists():
        shutil.copytree(os.environ["VX_PYTHON_STUBS_PACKAGE"], target)
    caller = folder / "caller.py"
    caller.write_text(source, encoding="utf-8")
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-error-summary", "--cache-dir", str(folder / "cache"),
         str(caller)],
        env=environment, cwd=folder, capture_output=True, text=True,
    )


def test_mypy_is_debians():
    import mypy.version

    assert mypy.version.__version__.startswith("1.")


def test_a_right_caller_type_checks(tmp_path):
    run = run_mypy(tmp_path, RIGHT)
    assert run.returncode == 0, run.stdout + run.stderr


def test_a_wrong_caller_gets_one_error_a_mistake(tmp_path):
    source = "import vxprotocols\n\n" + "".join(line + "\n" for line, _ in WRONG)
    run = run_mypy(tmp_path, source)
    assert run.returncode == 1, run.stdout + run.stderr
    errors = [line for line in run.stdout.splitlines() if ": error: " in line]
    for number, (line, message) in enumerate(WRONG, start=3):
        assert any(f"caller.py:{number}: error: " in error and message in error for error in errors), (
            line, run.stdout)
    assert len(errors) == len(WRONG), run.stdout
