"""The module's own description: its names and widths, version, docstrings and type stubs."""
import ast
import inspect
import os
import pydoc

import pytest

import vxprotocols
from conftest import EXPORTS, WRITING, module_function, width


def test_names_lists_every_export_with_its_documented_width():
    assert vxprotocols.names() == {name: bits for name, (bits, _) in EXPORTS.items()}


def test_version_is_the_projects():
    assert vxprotocols.__version__ == os.environ["VX_PROJECT_VERSION"]


@pytest.mark.parametrize("name", EXPORTS)
def test_results_are_ints_of_exactly_the_documented_bits(rng, name):
    length = 8 if name == "AdvancedSwitchingHeaderCRC" else 64
    bits_seen = 0
    for _ in range(200):
        result = module_function(name)(bytearray(rng.randbytes(length)))
        assert type(result) is int and 0 <= result < (1 << width(name))
        bits_seen |= result
    # Over 200 random frames every bit of a checksum shows up.
    assert bits_seen == (1 << width(name)) - 1


@pytest.mark.parametrize("name", EXPORTS)
def test_docstrings_tell_frame_width_and_limits(name):
    doc = module_function(name).__doc__
    assert inspect.signature(module_function(name)) == inspect.Signature(
        [inspect.Parameter("frame", inspect.Parameter.POSITIONAL_ONLY)]
    )
    assert ("Result: always 0." if width(name) == 0 else f"Result: an int of {width(name)} bits.") in doc
    assert ("Frame: a writable bytes-like object" if name in WRITING else "Frame: any bytes-like object") in doc
    assert "Frames over 4 GiB raise OverflowError." in doc


@pytest.mark.parametrize(
    "name, limit",
    [
        ("AdvancedSwitchingHeaderCRC", "a length other than 8 gives 0"),
        ("SASCRC32", "not a multiple of 4 gives 0"),
        ("InfinibandGlobalICRC32", "below 16 gives 0 and leaves the frame unchanged"),
        ("CANCRC15", "above 65535 gives 0"),
    ],
)
def test_docstrings_name_the_limits(name, limit):
    assert "Limits: " in module_function(name).__doc__
    assert limit in module_function(name).__doc__


def test_type_stubs_declare_every_function_with_its_frame_kind():
    with open(os.environ["VX_PYTHON_STUBS"], encoding="utf-8") as stubs:
        tree = ast.parse(stubs.read())
    functions = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert set(functions) == set(EXPORTS) | {"names"}
    for name in EXPORTS:
        (argument,) = functions[name].args.posonlyargs
        assert ast.unparse(argument.annotation) == ("WritableFrame" if name in WRITING else "Frame"), name
        assert ast.unparse(functions[name].returns) == "int"
    assert any(isinstance(node, ast.AnnAssign) and node.target.id == "__version__" for node in tree.body)


def test_the_distribution_is_known_with_its_version():
    import importlib.metadata

    assert importlib.metadata.version("vxprotocols") == os.environ["VX_PROJECT_VERSION"]


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda f: f(), r"takes 1 argument, 'frame' \(0 given\)"),
        (lambda f: f(b"1", b"2"), r"takes 1 argument, 'frame' \(2 given\)"),
        (lambda f: f(frame=bytearray(4)), r"takes its argument 'frame' by position only"),
        (lambda f: f("1234"), r"argument 'frame' must be a .*bytes-like object"),
    ],
    ids=["none", "two", "keyword", "str"],
)
@pytest.mark.parametrize("name", ["SASCRC32", "SPI42DIP4"])
def test_argument_errors_name_the_frame(name, call, message):
    with pytest.raises(TypeError, match=rf"^{name}\(\) {message}"):
        call(module_function(name))


def test_help_reads_as_a_modules_functions():
    text = pydoc.render_doc(vxprotocols, renderer=pydoc.plaintext)
    assert "PyCapsule" not in text
    assert "SASCRC32(frame, /)\n" in text
    assert "names()\n" in text
    for name in EXPORTS:
        assert module_function(name).__module__ == "vxprotocols"
        assert module_function(name).__self__ is vxprotocols


@pytest.mark.parametrize("name", EXPORTS)
def test_docstrings_name_the_algorithm_of_the_reference_page(name):
    doc = module_function(name).__doc__
    (line,) = [line for line in doc.splitlines() if line.startswith("Algorithm: ")]
    # The page's catalogue name, where it names one.
    from test_reference import ALGORITHMS

    catalogue = ALGORITHMS.get(name, {}).get("catalogue CRC", "")
    if catalogue.startswith("CRC-"):
        assert catalogue in line, (name, line)
    if name in ALGORITHMS:
        assert ALGORITHMS[name]["poly"] in line and ALGORITHMS[name]["init"].rstrip("0") in line, (name, line)
